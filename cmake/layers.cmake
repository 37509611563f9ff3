# The layers' include roots. A source file of a layer finds another layer's header as
# "folder/name.h" only through that layer's root, and a target has on its include path the root
# of its own folders and of the layers it links: those are the folders it may use. Layers link
# each other PRIVATE, so no layer passes a folder on to the targets above it, and each target
# names its whole row of allowed uses. These rows are the one table of the layers: the build
# writes it out for tests/layers_test.cpp, which holds every file of the tree to it
# (intro_write_layer_table). An include of a folder outside the row finds no file and does not
# compile.

# intro_layer(TARGET FOLDERS folder... [USES target...]): TARGET's folders, seen as
# "folder/name.h" by TARGET and by whatever links it, and the layers it uses. Each target gets a
# folder of its own in the build tree holding links to just its source folders; that folder is
# its include root. With BUILD_TESTING each header of the folders is also compiled alone, with
# the target's own include path (TARGET_headers_alone): a header that leans on what its includer
# included before it, or that reaches beyond its layer's row, fails there even if no file of the
# layer includes it.
function(intro_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;USES")
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  foreach(folder IN LISTS layer_FOLDERS)
    set(link "${root}/${folder}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${link}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${layer_USES})
  else()
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PRIVATE ${layer_USES})
  endif()
  set_property(GLOBAL APPEND PROPERTY INTRO_LAYER_ROOTS "${root}")
  set_property(GLOBAL APPEND PROPERTY INTRO_LAYERS ${target})
  set_property(GLOBAL PROPERTY INTRO_LAYER_FOLDERS_${target} ${layer_FOLDERS})
  set_property(GLOBAL PROPERTY INTRO_LAYER_USES_${target} ${layer_USES})
  if(BUILD_TESTING)
    intro_compile_headers_alone(${target} ${layer_FOLDERS})
  endif()
endfunction()

# The include path, definitions and options a source file of TARGET is compiled with, for a
# target of checks that stands in for it (an interface library's: what its users get).
function(intro_compile_as probe target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${probe} PRIVATE ${target})
  else()
    target_include_directories(${probe} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${probe} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_compile_options(${probe} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  endif()
endfunction()

# Every header of the folders (not of their subfolders, which are layers of their own), each in
# a source file of its own.
function(intro_compile_headers_alone target)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${folder}/*.h")
    foreach(header IN LISTS headers)
      set(source "${CMAKE_BINARY_DIR}/headers_alone/${header}.cpp")
      if(NOT EXISTS "${source}")
        file(WRITE "${source}" "#include \"${header}\"\n")
      endif()
      list(APPEND sources "${source}")
    endforeach()
  endforeach()
  if(sources)
    add_library(${target}_headers_alone OBJECT ${sources})
    intro_compile_as(${target}_headers_alone ${target})
  endif()
endfunction()

# intro_include_probe(NAME TARGET HEADER REFUSED|COMPILES): a test that compiles one line,
# #include "HEADER", as a source file of TARGET would be compiled, and expects the compiler not
# to find the header (REFUSED) or to compile it (COMPILES, which shows that the probe itself
# works). The probe is built only by its test. NAME begins with the folder of the layer it stands
# in for and ends with the header's folder (host_reaches_up_to_shared), which
# scripts/check-docs.sh holds to the tree, so that a renamed folder cannot leave a probe's name
# or header behind.
function(intro_include_probe name target header expect)
  set(source "${CMAKE_BINARY_DIR}/include_probes/${name}.cpp")
  file(WRITE "${source}" "#include \"${header}\"\n")
  add_library(include_probe_${name} OBJECT EXCLUDE_FROM_ALL "${source}")
  intro_compile_as(include_probe_${name} ${target})
  add_test(NAME include_probe_${name}
           COMMAND ${CMAKE_COMMAND} --build "${CMAKE_BINARY_DIR}" --target include_probe_${name})
  # Probes build in the build tree, one at a time.
  set_tests_properties(include_probe_${name} PROPERTIES RESOURCE_LOCK build_tree)
  if(expect STREQUAL "REFUSED")
    # GCC's words and clang's for a header not on the include path.
    string(REPLACE "." "\\." pattern "${header}")
    set_tests_properties(include_probe_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory;'${pattern}' file not found")
  elseif(NOT expect STREQUAL "COMPILES")
    message(FATAL_ERROR "intro_include_probe: expected REFUSED or COMPILES, not ${expect}")
  endif()
endfunction()

# intro_sees_every_layer(TARGET): a test or a benchmark, which may use any folder.
function(intro_sees_every_layer target)
  get_property(roots GLOBAL PROPERTY INTRO_LAYER_ROOTS)
  target_include_directories(${target} PRIVATE ${roots})
endfunction()

# intro_write_layer_table(FILE): the layers' table as the intro_layer calls made it, one line a
# folder: the folder, a colon, and the folders it may include from (those of the layers it
# uses), each after a space. Written when it changes, once every layer is known.
function(intro_write_layer_table file)
  get_property(layers GLOBAL PROPERTY INTRO_LAYERS)
  set(table "")
  foreach(layer IN LISTS layers)
    get_property(folders GLOBAL PROPERTY INTRO_LAYER_FOLDERS_${layer})
    get_property(uses GLOBAL PROPERTY INTRO_LAYER_USES_${layer})
    set(used_folders "")
    foreach(used IN LISTS uses)
      get_property(more GLOBAL PROPERTY INTRO_LAYER_FOLDERS_${used})
      foreach(folder IN LISTS more)
        string(APPEND used_folders " ${folder}")
      endforeach()
    endforeach()
    foreach(folder IN LISTS folders)
      string(APPEND table "${folder}:${used_folders}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${file}" CONTENT "${table}")
endfunction()
