# cmake -DSOURCE=<source root> -P scan_includes.cmake
# Include paths enforce the layers for includes spelled from the root; this scan covers the rest:
# - no relative include ("../controls/x.h" would reach around a layer's include root);
# - the setup and the uninstaller use the kit's public headers only: the headers of the layer
#   folders, not their portable/ logic and not the seams the layers are wired with.
set(failures "")
file(GLOB_RECURSE files ${SOURCE}/uikit/*.h ${SOURCE}/uikit/*.cpp ${SOURCE}/setup/*.h
     ${SOURCE}/setup/*.cpp ${SOURCE}/uninstall/*.h ${SOURCE}/uninstall/*.cpp)
foreach(file ${files})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  file(RELATIVE_PATH name ${SOURCE} ${file})
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(header MATCHES "^\\.")
      list(APPEND failures "${name}: relative include ${header}")
    endif()
    if(name MATCHES "^(setup|uninstall)/" AND header MATCHES "^uikit/")
      if(header MATCHES "/portable/" OR header MATCHES
         "^uikit/(core/host_parts|core/host_redraw_queue|controls/control_parts)\\.h$")
        list(APPEND failures "${name}: not a public kit header: ${header}")
      endif()
    endif()
  endforeach()
endforeach()
list(LENGTH files count)
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "${count} files: no relative includes, the setup and the uninstaller use public kit headers only")
