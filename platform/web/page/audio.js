// The game's sound on Web Audio: looping music, effects by id (loop, pitch, pan, gain), both
// volumes, and a limiter on the mix so it never clips. Browsers start sound only after a
// gesture: until then the calls only keep their state, and unlock() starts the music where it
// would have been by then (and the looping effects still running). The clock is game time: it
// advances with the frames, so time in the background or under a full-window ad does not count.
// While a voice sounds the music and the other effects duck, with the engine's figures
// (VoiceDuck): the music 9 dB down and the effects 12 dB, over 60 ms, back over 300 ms, as ramps
// on the context's own clock, which stands still while the context is suspended. A stopped
// effect fades out over 20 ms: cut mid-wave, it would click.

const DUCK_MUSIC = 10 ** (-9 / 20);
const DUCK_EFFECTS = 10 ** (-12 / 20);
const DUCK_DOWN = 0.06;
const DUCK_UP = 0.3;
const STOP_FADE = 0.02;
// The source itself stops later, once the limiter's look-ahead holds only the silence after the
// fade: one engine drops what that delay holds when its input stops.
const STOP_AFTER = 0.05;

export class WebAudio {
  /** readFile(path) gives the bytes of a sound in the module's file system. */
  constructor(readFile, log) {
    this.readFile = readFile;
    this.log = log;
    this.ctx = null;
    this.clock = 0;
    this.musicVolume = 1;
    this.effectsVolume = 1;
    this.music = null;          // {path, loop, startedAt (clock), source}
    this.effects = new Map();   // id -> {path, loop, pitch, pan, gain, voice, source, fader}
    this.voices = new Set();    // ids of the voices sounding
    this.ducked = false;
    this.buffers = new Map();   // path -> Promise<AudioBuffer | null>
    this.hidden = false;
    this.interrupted = false;  // a full-window ad is up
  }

  advance(dt) { if (!this.interrupted) this.clock += dt; }

  /** Sound only while the page shows and no full-window ad is up. */
  held() { return this.hidden || this.interrupted; }

  /**
   * Called from a gesture's handler; the first call creates the context. A context that is
   * suspended or `interrupted` (Safari, while a call or another app has the sound) is asked to
   * run again.
   */
  unlock() {
    if (this.ctx) {
      if (this.ctx.state !== 'running' && this.ctx.state !== 'closed' && !this.held()) this.ctx.resume().catch(() => {});
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      this.log('web: this browser has no Web Audio; the game plays without sound');
      this.ctx = false;
      return;
    }
    const ctx = new Context();
    this.ctx = ctx;
    const limiter = ctx.createDynamicsCompressor();
    limiter.threshold.value = -3;
    limiter.knee.value = 0;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.002;
    limiter.release.value = 0.08;
    limiter.connect(ctx.destination);
    this.musicBus = ctx.createGain();
    this.musicDuck = ctx.createGain();
    this.effectsBus = ctx.createGain();
    this.effectsDuck = ctx.createGain();  // every effect but the voices goes through it
    this.musicDuck.connect(this.musicBus);
    this.effectsDuck.connect(this.effectsBus);
    this.musicBus.connect(limiter);
    this.effectsBus.connect(limiter);
    this.musicBus.gain.value = this.musicVolume;
    this.effectsBus.gain.value = this.effectsVolume;
    if (this.held()) ctx.suspend().catch(() => {});
    else if (ctx.state === 'suspended') ctx.resume().catch(() => {});
    if (this.music) this.startMusic(this.music);
    for (const [id, e] of this.effects) {
      if (e.loop) this.startEffect(id, e);
      else this.effects.delete(id);
    }
  }

  /** The page was hidden or shown: no sound while hidden. */
  setHidden(hidden) {
    this.hidden = hidden;
    this.hold();
  }

  /** A full-window ad came up or went: the sound holds meanwhile, as in the background. */
  setInterrupted(on) {
    this.interrupted = on;
    this.hold();
  }

  hold() {
    if (!this.ctx) return;
    if (this.held()) this.ctx.suspend().catch(() => {});
    else this.ctx.resume().catch(() => {});
  }

  buffer(path) {
    let p = this.buffers.get(path);
    if (!p) {
      let bytes;
      try {
        bytes = this.readFile(path);
      } catch (e) {
        bytes = null;
      }
      if (!bytes) {
        // Not in yet (its bundle is on the way): asked again once it has arrived.
        return Promise.resolve(null);
      } else {
        // decodeAudioData detaches what it is given: hand it a copy.
        const copy = bytes.slice().buffer;
        p = new Promise((resolve) => this.ctx.decodeAudioData(copy, resolve, () => resolve(null)))
          .then((b) => {
            if (!b) this.log(`web: cannot decode the sound "${path}"; it stays silent`);
            return b;
          });
      }
      this.buffers.set(path, p);
    }
    return p;
  }

  playMusic(path, loop) {
    this.stopMusic();
    this.music = { path, loop, startedAt: this.clock, source: null };
    if (this.ctx) this.startMusic(this.music);
  }

  startMusic(m) {
    this.buffer(m.path).then((buffer) => {
      if (!buffer || this.music !== m || m.source) return;
      const elapsed = this.clock - m.startedAt;
      if (!m.loop && elapsed >= buffer.duration) return;
      const source = this.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = m.loop;
      source.connect(this.musicDuck);
      source.onended = () => { if (m.source === source) m.source = null; };
      source.start(0, m.loop ? elapsed % buffer.duration : elapsed);
      m.source = source;
    });
  }

  /** Files have arrived: music that was waiting for its file starts, where it would be by now. */
  filesArrived() {
    if (this.ctx && this.music && !this.music.source) this.startMusic(this.music);
  }

  stopMusic() {
    if (this.music && this.music.source) stopSource(this.music.source);
    this.music = null;
  }

  setMusicVolume(v) {
    this.musicVolume = v;
    if (this.ctx) this.musicBus.gain.value = v;
  }

  /**
   * Sound comes out now, or will once the page lets it (hidden, under an ad): a context that
   * never starts, or that the system interrupted, plays nothing.
   */
  get audible() { return !!this.ctx && (this.ctx.state === 'running' || this.held()); }

  playEffect(id, path, loop, pitch, pan, gain, voice = false) {
    // A one-shot sound that cannot be heard now (before the first gesture, while the context
    // does not run) would be over before anyone could hear it: kept, it would never end.
    if (!loop && !this.audible) return;
    const e = { path, loop, pitch, pan, gain, voice: voice && !loop && gain > 0, source: null };
    this.effects.set(id, e);
    if (this.ctx) this.startEffect(id, e);
  }

  startEffect(id, e) {
    this.buffer(e.path).then((buffer) => {
      if (!buffer || this.effects.get(id) !== e) return;
      if (!e.loop && !this.audible) {
        this.effects.delete(id);  // the context stopped while the sound was decoded
        return;
      }
      const ctx = this.ctx;
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = e.loop;
      source.playbackRate.value = e.pitch > 0 ? e.pitch : 1;
      const gain = ctx.createGain();
      gain.gain.value = e.gain;
      let last = gain;
      source.connect(gain);
      if (e.pan && ctx.createStereoPanner) {
        const panner = ctx.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, e.pan));
        gain.connect(panner);
        last = panner;
      }
      last.connect(e.voice ? this.effectsBus : this.effectsDuck);
      source.onended = () => {
        if (this.effects.get(id) === e) this.effects.delete(id);
        if (this.voices.delete(id)) this.duck();
      };
      source.start();
      e.source = source;
      e.fader = gain;
      if (e.voice) {
        this.voices.add(id);
        this.duck();
      }
    });
  }

  stopEffect(id) {
    const e = this.effects.get(id);
    if (!e) return;
    this.effects.delete(id);
    if (e.source) this.fadeOut(e.source, e.fader);
    if (this.voices.delete(id)) this.duck();
  }

  /**
   * Down to silence over STOP_FADE, then stopped. On the context's clock: a suspended context
   * (hidden, under an ad) plays the rest of the fade once it runs again.
   */
  fadeOut(source, fader) {
    const now = this.ctx.currentTime;
    fader.gain.cancelScheduledValues(now);
    fader.gain.setValueAtTime(fader.gain.value, now);
    fader.gain.linearRampToValueAtTime(0, now + STOP_FADE);
    source.addEventListener('ended', () => source.disconnect());
    try {
      source.stop(now + STOP_AFTER);
    } catch (e) {
      stopSource(source);
    }
  }

  setEffectsVolume(v) {
    this.effectsVolume = v;
    if (this.ctx) this.effectsBus.gain.value = v;
    this.duck();
  }

  /** The music and the other effects down while a voice is heard, up otherwise, from where they are. */
  duck() {
    const on = this.voices.size > 0 && this.effectsVolume > 0;
    if (!this.ctx || on === this.ducked) return;
    this.ducked = on;
    const now = this.ctx.currentTime;
    for (const [node, ducked] of [[this.musicDuck, DUCK_MUSIC], [this.effectsDuck, DUCK_EFFECTS]]) {
      const gain = node.gain;
      gain.cancelScheduledValues(now);
      gain.setValueAtTime(gain.value, now);
      gain.exponentialRampToValueAtTime(on ? ducked : 1, now + (on ? DUCK_DOWN : DUCK_UP));
    }
  }

  /** What is playing, as the browser tests read it. */
  state() {
    const running = !!this.ctx && this.ctx.state === 'running';
    return {
      context: this.ctx ? this.ctx.state : (this.ctx === false ? 'unavailable' : 'locked'),
      music: this.music ? {
        path: this.music.path,
        loop: this.music.loop,
        playing: running && !!this.music.source,
        position: this.music.source && this.ctx ? this.clock - this.music.startedAt : 0,
      } : null,
      musicVolume: this.musicVolume,
      musicDuck: this.ctx ? this.musicDuck.gain.value : 1,
      effectsDuck: this.ctx ? this.effectsDuck.gain.value : 1,
      voices: this.voices.size,
      effectsVolume: this.effectsVolume,
      effects: [...this.effects.entries()].map(([id, e]) => ({ id, path: e.path, loop: e.loop, playing: running && !!e.source })),
      limiter: !!this.ctx,
    };
  }
}

function stopSource(source) {
  try {
    source.stop();
  } catch (e) {
    // never started: nothing to stop
  }
  source.disconnect();
}
