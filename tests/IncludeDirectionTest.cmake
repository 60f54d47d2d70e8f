# The include check passes the real engine and game and refuses each kind of wrong include in
# small trees of bad files, naming the file and the line.
#   cmake -DCHECK=... -DSOURCE_DIR=... -DBAD_DIR=... -DENGINE_MAP=... -DGAME_MAP=... -P this
cmake_minimum_required(VERSION 3.25)

function(run_check tree dir map below out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DTREE=${tree} -DTREE_DIR=${dir} -DMODULE_MAP=${map}
                          "-DBELOW=${below}" -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE out)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}" PARENT_SCOPE)
endfunction()

# expect_refusal(tree dir map below EXPECTED <lines...> FINE <texts...>)
function(expect_refusal tree dir map below)
  cmake_parse_arguments(E "" "" "EXPECTED;FINE" ${ARGN})
  run_check(${tree} ${dir} ${map} "${below}" rc out)
  if(rc EQUAL 0)
    message(FATAL_ERROR "wrong ${tree} includes were let through")
  endif()
  foreach(e IN LISTS E_EXPECTED)
    string(FIND "${out}" "${e}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing from the refusal: ${e}\n--- got:\n${out}")
    endif()
  endforeach()
  foreach(fine IN LISTS E_FINE)
    string(FIND "${out}" "${fine}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "an allowed include was refused (${fine}):\n${out}")
    endif()
  endforeach()
endfunction()

foreach(real "engine;${ENGINE_MAP};" "game;${GAME_MAP};engine")
  list(GET real 0 tree)
  list(GET real 1 map)
  list(LENGTH real n)
  set(below "")
  if(n GREATER 2)
    list(GET real 2 below)
  endif()
  run_check(${tree} ${SOURCE_DIR}/${tree} ${map} "${below}" rc out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${tree}'s own includes were refused:\n${out}")
  endif()
endforeach()

expect_refusal(engine ${BAD_DIR}/engine ${ENGINE_MAP} ""
  EXPECTED
    "engine/scene/Upward.cpp: #include \"engine/ui/Button.h\"  (scene may include only scene, base, services, render, input, audio)"
    "engine/input/Relative.h: #include \"../scene/Node.h\""
    "engine/input/Relative.h: #include \"game/core/Globals.h\""
    "engine/render/Window.cpp: #include <SDL2/SDL.h>"
    "engine/gizmo/Thing.h: folder gizmo/ is no module"
    "engine/scene/Peek.cpp: #include \"engine/render/passes/FillCuller.h\"  (engine/render/passes/ is private to render)"
  FINE "Fine.h" "engine/render/Texture.h" "GLES2" "Own.cpp")

expect_refusal(game ${BAD_DIR}/game ${BAD_DIR}/game/modules.cmake "engine"
  EXPECTED
    "game/overlays/Upward.cpp: #include \"game/menus/Level_Screen.h\"  (overlays may include only overlays, core)"
    "game/core/Player.h: #include \"platform/common/GameSession.h\"  (game includes only game, engine headers)"
    "game/core/Player.h: #include \"Layout.h\"  (game headers are included by their path from the root"
  FINE "Fine.cpp" "Start.cpp" "engine/ui/Button.h" "game/core/Globals.h")
