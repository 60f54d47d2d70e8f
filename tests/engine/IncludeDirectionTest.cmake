# The engine's include check passes the real tree and refuses each kind of wrong include in a
# small tree of bad files, naming the file and the line.
#   cmake -DCHECK=... -DENGINE_DIR=... -DBAD_DIR=... -DMODULE_MAP=... -P this
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${ENGINE_DIR} -DMODULE_MAP=${MODULE_MAP}
                        -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the engine's own includes were refused:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${BAD_DIR} -DMODULE_MAP=${MODULE_MAP}
                        -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "wrong includes were let through")
endif()
set(expected
    "engine/scene/Upward.cpp: #include \"engine/ui/Button.h\"  (scene may include only scene, base, services, render, input, audio)"
    "engine/input/Relative.h: #include \"../scene/Node.h\""
    "engine/input/Relative.h: #include \"game/app/Globals.h\""
    "engine/render/Window.cpp: #include <SDL2/SDL.h>"
    "engine/gizmo/Thing.h: folder gizmo/ is no module")
foreach(e IN LISTS expected)
  string(FIND "${out}" "${e}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the refusal: ${e}\n--- got:\n${out}")
  endif()
endforeach()
foreach(fine "Fine.h" "engine/render/Texture.h" "GLES2")
  string(FIND "${out}" "${fine}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "an allowed include was refused (${fine}):\n${out}")
  endif()
endforeach()
