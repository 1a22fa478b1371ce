# Include roots that make the kit's layering a build rule.
#
# No target has the source root on its include path. Each library gets an include root of its own
# in the build tree whose entries are symlinks to the source folders it may use: a layer sees
# itself and the layers below it, nothing above. An include that runs upward ("uikit/controls/..."
# from the core) then fails with "No such file", as tests/layers checks.
#
#   zv_include_root(NAME FOLDERS folder...)
#       Makes ${CMAKE_BINARY_DIR}/include/NAME holding a symlink for each folder (relative to the
#       source root, e.g. uikit/core) and sets ZV_ROOT_<NAME> to its path.
#   zv_use_include_root(target NAME)
#       Puts that root on the target's include path, for the target and its users.

function(zv_include_root name)
  cmake_parse_arguments(R "" "" "FOLDERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})  # removes the links, never what they point to
  foreach(folder ${R_FOLDERS})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "include root ${name}: no folder ${folder}")
    endif()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(ZV_ROOT_${name} ${root} CACHE INTERNAL "Include root ${name}")
endfunction()

function(zv_use_include_root target name)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${ZV_ROOT_${name}})
  else()
    target_include_directories(${target} PUBLIC ${ZV_ROOT_${name}})
  endif()
endfunction()
