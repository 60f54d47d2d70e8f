#!/usr/bin/python3
"""Prints what a speech recogniser with a general US English model hears in each sound file
given, one line each: the words, lower case, or nothing. The file is decoded by ffmpeg to the
model's 16 kHz mono, with 0.3 s of silence either side (the recogniser misses words that start
or end the stream)."""
import os
import subprocess
import sys

from pocketsphinx import Decoder, get_model_path

model = get_model_path()
config = Decoder.default_config()
config.set_string('-hmm', os.path.join(model, 'en-us'))
config.set_string('-lm', os.path.join(model, 'en-us.lm.bin'))
config.set_string('-dict', os.path.join(model, 'cmudict-en-us.dict'))
config.set_string('-logfn', os.devnull)
decoder = Decoder(config)
silence = bytes(16000 * 2 * 3 // 10)
for path in sys.argv[1:]:
    pcm = subprocess.run(['ffmpeg', '-v', 'error', '-i', path, '-ac', '1', '-ar', '16000',
                          '-f', 's16le', '-'], capture_output=True, check=True).stdout
    decoder.start_utt()
    decoder.process_raw(silence + pcm + silence, False, True)
    decoder.end_utt()
    hyp = decoder.hyp()
    print(hyp.hypstr.lower() if hyp else '')
