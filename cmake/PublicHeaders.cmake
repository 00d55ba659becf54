# quorvel_public_headers(<target> <layer> <header>...)
#
# Other targets include a library's public headers by their layer,
# `#include "<layer>/<header>"`, and see nothing else of its folder: each public
# header gets a one-line forwarding header in the build tree, and only that tree is
# on the library's public include path. A header left out of the list is private to
# the folder; the folder's own files include it by its bare name.
function(quorvel_public_headers target layer)
  set(public_root ${CMAKE_BINARY_DIR}/public/${layer})
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${layer}: no header ${header} to export")
    endif()
    set(source_header ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    file(CONFIGURE OUTPUT ${public_root}/${layer}/${header}
         CONTENT "#include \"@source_header@\"\n" @ONLY)
  endforeach()
  target_include_directories(${target} PUBLIC ${public_root})
endfunction()
