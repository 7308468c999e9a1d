# Holds the order inside the presentation library, whose folders build into one target (the App
# library with its QML module), so that the compiler alone cannot refuse an include that runs
# upwards. From the bottom:
#
#   0  navigation/ and the application object (presentation/*.h): the stack of screens and the
#      one object the kit's singletons ask for their instance
#   1  providers/ and models/: the state holders and the list models they own or fill
#   2  widgets/: controls and their state
#   3  pages/: screens and their controllers
#
# A C++ file may include the presentation files of its own level and of the levels below it,
# never one above. Run by the build before the library compiles (cmake -P, with
# -DPRESENTATION_DIR=<app/presentation> -DSTAMP=<file written when it passes>); a file that
# breaks the order stops the build with its line.

set(levels_navigation 0)
set(levels_top 0)
set(levels_providers 1)
set(levels_models 1)
set(levels_widgets 2)
set(levels_pages 3)
set(level_names "navigation and the application object;providers and models;widgets;pages")

# The level of a path relative to the presentation folder ("providers/x.h", "application_objects.h").
function(level_of relative out)
  string(FIND "${relative}" "/" slash)
  if(slash EQUAL -1)
    set(folder top)
  else()
    string(SUBSTRING "${relative}" 0 ${slash} folder)
  endif()
  if(DEFINED levels_${folder})
    set(${out} ${levels_${folder}} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

get_filename_component(root "${PRESENTATION_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources "${root}/*.h" "${root}/*.cpp")
set(faults "")
foreach(source ${sources})
  file(RELATIVE_PATH relative "${root}" "${source}")
  level_of("${relative}" own)
  if(own STREQUAL "")
    string(APPEND faults "app/presentation/${relative}: in no level of the presentation library; "
      "give its folder a level in cmake/check_presentation_layers.cmake\n")
    continue()
  endif()
  file(STRINGS "${source}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    set(target "")
    if(included MATCHES "^presentation/(.*)$")
      set(target "${CMAKE_MATCH_1}")
    else()
      # A relative include that lands in the presentation folder counts the same.
      get_filename_component(dir "${source}" DIRECTORY)
      get_filename_component(resolved "${dir}/${included}" ABSOLUTE)
      if(EXISTS "${resolved}")
        file(RELATIVE_PATH inside "${root}" "${resolved}")
        if(NOT inside MATCHES "^\\.\\./")
          set(target "${inside}")
        endif()
      endif()
    endif()
    if(target STREQUAL "")
      continue()
    endif()
    level_of("${target}" theirs)
    if(theirs STREQUAL "" OR theirs GREATER own)
      list(GET level_names ${own} own_name)
      if(theirs STREQUAL "")
        set(their_name "no level")
      else()
        list(GET level_names ${theirs} their_name)
      endif()
      string(APPEND faults "app/presentation/${relative}:${number}: includes presentation/${target} "
        "(${their_name}) from ${own_name}: a file may include only its own level and those below it\n")
    endif()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "The presentation library's order is broken "
    "(navigation < providers, models < widgets < pages):\n${faults}")
endif()
file(WRITE "${STAMP}" "")
