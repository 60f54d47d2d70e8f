# A tree of layered modules (engine/, game/): one static library a folder, and includes that point
# one way only, checked before anything of the tree compiles (CheckIncludeDirection.cmake).
#
#   zw_tree_module(TREE NAME [USES modules...] [LIBS libraries...])
#       zw_TREE_NAME from TREE/NAME/*.cpp and its subfolders' (private parts, such as
#       engine/render/passes/); NAME may include what it USES and what those reach.
#   zw_tree_end(TREE [BELOW trees...])
#       writes the module map, adds the check and zw_TREE (all of it, for whoever links the tree);
#       a tree may include every header of the trees BELOW it.

set(ZW_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckIncludeDirection.cmake)

macro(zw_tree_module tree name)
  cmake_parse_arguments(ZM "" "" "USES;LIBS" ${ARGN})
  file(GLOB zm_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*/*.cpp)
  if(zm_sources)
    add_library(zw_${tree}_${name} STATIC ${zm_sources})
    set(zm_scope PUBLIC)
  else()
    add_library(zw_${tree}_${name} INTERFACE)  # headers only
    set(zm_scope INTERFACE)
  endif()
  target_include_directories(zw_${tree}_${name} ${zm_scope} ${PROJECT_SOURCE_DIR})
  set(ZW_${tree}_REACH_${name} "")
  foreach(zm_dep IN LISTS ZM_USES)
    if(NOT TARGET zw_${tree}_${zm_dep})
      message(FATAL_ERROR "${tree} module ${name} uses ${zm_dep}, which is not declared before it")
    endif()
    target_link_libraries(zw_${tree}_${name} ${zm_scope} zw_${tree}_${zm_dep})
    list(APPEND ZW_${tree}_REACH_${name} ${zm_dep} ${ZW_${tree}_REACH_${zm_dep}})
  endforeach()
  list(REMOVE_DUPLICATES ZW_${tree}_REACH_${name})
  target_link_libraries(zw_${tree}_${name} ${zm_scope} ${ZM_LIBS})
  list(APPEND ZW_${tree}_MODULES ${name})
endmacro()

function(zw_tree_end tree)
  cmake_parse_arguments(ZT "" "" "BELOW" ${ARGN})
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${tree}-modules.cmake)
  set(text "set(ZW_MODULES \"${ZW_${tree}_MODULES}\")\n")
  foreach(m IN LISTS ZW_${tree}_MODULES)
    string(APPEND text "set(ZW_REACH_${m} \"${ZW_${tree}_REACH_${m}}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${map} CONTENT "${text}")

  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${tree}-include-direction.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTREE=${tree} -DTREE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
            -DMODULE_MAP=${map} "-DBELOW=${ZT_BELOW}" -P ${ZW_INCLUDE_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${ZW_INCLUDE_CHECK} ${map}
    COMMENT "Checking that ${tree} includes follow the module order"
    VERBATIM)
  add_custom_target(zw_${tree}_include_direction DEPENDS ${stamp})

  add_library(zw_${tree} INTERFACE)
  foreach(m IN LISTS ZW_${tree}_MODULES)
    add_dependencies(zw_${tree}_${m} zw_${tree}_include_direction)
    target_link_libraries(zw_${tree} INTERFACE zw_${tree}_${m})
  endforeach()
  string(TOUPPER ${tree} upper)
  set(ZW_${upper}_MODULE_MAP ${map} PARENT_SCOPE)
endfunction()
