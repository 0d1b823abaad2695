# CPack settings of the Debian package (cpack -G DEB in a build folder). Included from the top
# level after every install() rule.
set(CPACK_PACKAGE_NAME "nimboss")
set(CPACK_PACKAGE_VENDOR "Nimbo Software Studio")
set(CPACK_PACKAGE_CONTACT "Nimbo Software Studio <packages@nimboss.invalid>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}.0")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen-saver maker: pictures and music into a screen saver")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "${NIMBOSS_PRODUCT_NAME} turns a set of pictures and music files into a\n"
       "screen saver in four steps: pictures, music and background; animated text;\n"
       "image transitions; and creating the screen saver, with every effect shown in\n"
       "a live preview. It includes the nimboss command-line tool for building\n"
       "screen savers and rendering effects from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries the programs link: the product's face, music playback and the opener of
# the help file.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wine, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-bad, libwildmidi-config, freepats")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
