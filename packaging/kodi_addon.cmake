# Kodi's game add-on for the libretro core, game.libretro.boh-intro, where Debian's Kodi looks for
# add-ons: its manifest and resources in share/kodi/addons/, its library in
# lib/<multiarch>/kodi/addons/ as a link to the core in lib/<multiarch>/libretro/ (Kodi's
# game.libretro loads the core through it). The picture and the font are links in the add-on's
# resources/system, the system folder Kodi hands the core, to the installed data folder.
if(WIN32 OR NOT TARGET boh_intro_libretro)
  return()
endif()

set(addon game.libretro.boh-intro)
set(addon_source "${CMAKE_CURRENT_LIST_DIR}/kodi/${addon}")
set(addon_build "${CMAKE_BINARY_DIR}/kodi/${addon}")
set(addon_share_dir "${CMAKE_INSTALL_DATADIR}/kodi/addons/${addon}")
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(addon_lib_dir "lib/${CMAKE_LIBRARY_ARCHITECTURE}/kodi/addons/${addon}")
else()
  set(addon_lib_dir "lib/kodi/addons/${addon}")
endif()

# The start time's values, as the core declares them (frontends/libretro/start_time_option.h).
file(READ "${CMAKE_SOURCE_DIR}/frontends/libretro/start_time_option.h" option_header)
string(REGEX MATCH "kStartTimeValues = {[^}]*}" option_values "${option_header}")
string(REGEX MATCHALL "\"[^\"]*\"" option_values "${option_values}")
string(REPLACE "\"" "" option_values "${option_values}")
string(REPLACE ";" "|" INTRO_START_TIME_VALUES "${option_values}")

set(INTRO_LIBRETRO_MODULE "boh_intro_libretro${CMAKE_SHARED_MODULE_SUFFIX}")
configure_file("${addon_source}/addon.xml" "${addon_build}/addon.xml" @ONLY)
configure_file("${addon_source}/resources/settings.xml" "${addon_build}/resources/settings.xml" @ONLY)
install(FILES "${addon_build}/addon.xml" DESTINATION "${addon_share_dir}")
if(TARGET picture_icons)  # tools/picture
  install(FILES "${CMAKE_BINARY_DIR}/icons/hicolor/256x256/apps/boh-intro.png" DESTINATION "${addon_share_dir}"
          RENAME icon.png)
endif()
install(FILES "${addon_build}/resources/settings.xml" "${addon_source}/resources/buttonmap.xml"
        DESTINATION "${addon_share_dir}/resources")
install(DIRECTORY "${addon_source}/resources/language" DESTINATION "${addon_share_dir}/resources")

# The links, made in the build folder and installed as links.
function(addon_link name target destination)
  file(MAKE_DIRECTORY "${addon_build}/links/${destination}")
  file(CREATE_LINK "${target}" "${addon_build}/links/${destination}/${name}" SYMBOLIC)
  install(FILES "${addon_build}/links/${destination}/${name}" DESTINATION "${destination}")
endfunction()
file(RELATIVE_PATH to_core "/${addon_lib_dir}" "/${INTRO_LIBRETRO_INSTALL_DIR}")
addon_link("${INTRO_LIBRETRO_MODULE}" "${to_core}/${INTRO_LIBRETRO_MODULE}" "${addon_lib_dir}")
file(RELATIVE_PATH to_data "/${addon_share_dir}/resources/system" "/${INTRO_INSTALL_DATADIR}")
addon_link(boh_j.dat "${to_data}/boh_j.dat" "${addon_share_dir}/resources/system")
if(TARGET vga_font_file)
  addon_link(vga_font.bin "${to_data}/vga_font.bin" "${addon_share_dir}/resources/system")
endif()
