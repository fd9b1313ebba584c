# What `cmake --install` puts under a prefix, and the .deb that CPack makes of it:
#   bin/familyday
#   lib/familyday/familyday_*.so        the backends opened at first use (window, audio, web)
#   share/familyday/assets/...          the scenes, templates, models (FAMILYDAY_ASSETS overrides)
#   share/familyday/sounds/*.wav        the sounds the build synthesised
#   share/applications/ID.desktop, share/metainfo/ID.metainfo.xml
#   share/icons/hicolor/NxN/apps/ID.png
# The installed executable finds its files relative to itself (app/InstallPaths.h).
include(GNUInstallDirs)

set(FD_APP_ID "net.familyday.familyday")
set(FD_ICON_SIZES 16 24 32 48 64 128 256 512)
set(FD_DATA_DEST ${CMAKE_INSTALL_DATADIR}/familyday)

install(TARGETS familyday RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Beside bin/ as lib/familyday (not the multiarch library folder): the executable looks there.
get_property(fd_modules GLOBAL PROPERTY FD_BACKEND_MODULES)
install(TARGETS ${fd_modules} LIBRARY DESTINATION lib/familyday)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${FD_DATA_DEST}/assets
  PATTERN "*.py" EXCLUDE PATTERN "__pycache__" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/sounds/ DESTINATION ${FD_DATA_DEST}/sounds
  FILES_MATCHING PATTERN "*.wav")

configure_file(${CMAKE_SOURCE_DIR}/packaging/familyday.desktop.in
  ${CMAKE_BINARY_DIR}/packaging/${FD_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/familyday.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${FD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${FD_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${FD_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(icon_files "")
foreach(size ${FD_ICON_SIZES})
  list(APPEND icon_files ${CMAKE_BINARY_DIR}/icons/${size}.png)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${FD_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  COMMAND icongen ${CMAKE_BINARY_DIR}/icons ${FD_ICON_SIZES}
  DEPENDS icongen
  COMMENT "Drawing the application icon")
add_custom_target(icons ALL DEPENDS ${icon_files})

# The .deb: its dependencies are computed from the shared libraries of the executable and
# of its modules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME familyday)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D household game: ten family days against the clock")
set(CPACK_PACKAGE_CONTACT "The Family Day team <team@familyday.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library lists them: the font and the GL driver.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libgl1-mesa-dri")
include(CPack)
