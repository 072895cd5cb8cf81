# What `cmake --install` puts under the prefix, and the Debian package `cpack` makes of it:
#   lib/marvessa-quentos/   the game, its sealed pack and the launcher, side by side (each finds
#                           the others beside itself through /proc/self/exe)
#   bin/marvessa-quentos    a link to the launcher (the link is resolved, so the launcher still
#                           finds its folder)
#   share/applications/     the desktop entry
#   share/icons/hicolor/    the program's icon at every size the generator draws
# The pack installed is the one this build tree sealed with its key (MQ_PACK_KEY), the key the
# installed game was compiled with.

set(MQ_PACKAGE_NAME "marvessa-quentos")
set(MQ_COMMAND_NAME "${MQ_PACKAGE_NAME}")
set(MQ_INSTALL_PRIVATE_DIR "lib/${MQ_PACKAGE_NAME}" CACHE STRING
    "Folder under the install prefix that holds the game, its pack and the launcher")
set(MQ_INSTALL_BIN_DIR "bin" CACHE STRING "Folder under the install prefix for the command that starts the launcher")
foreach(folder MQ_INSTALL_PRIVATE_DIR MQ_INSTALL_BIN_DIR)
  if(IS_ABSOLUTE "${${folder}}")
    message(FATAL_ERROR "${folder} must be relative to the install prefix")
  endif()
endforeach()

install(TARGETS mq_game mq_launcher_program RUNTIME DESTINATION "${MQ_INSTALL_PRIVATE_DIR}")
install(FILES "${MQ_PACK_FILE}" DESTINATION "${MQ_INSTALL_PRIVATE_DIR}")

# A relative link, so the installed tree can be moved or staged under DESTDIR.
file(RELATIVE_PATH command_target "/${MQ_INSTALL_BIN_DIR}" "/${MQ_INSTALL_PRIVATE_DIR}/${MQ_LAUNCHER_NAME}")
set(command_link "${CMAKE_BINARY_DIR}/release/${MQ_COMMAND_NAME}")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/release")
file(CREATE_LINK "${command_target}" "${command_link}" SYMBOLIC)
install(FILES "${command_link}" DESTINATION "${MQ_INSTALL_BIN_DIR}")

set(MQ_DESKTOP_ENTRY "${CMAKE_BINARY_DIR}/release/${MQ_PACKAGE_NAME}.desktop")
configure_file("${CMAKE_CURRENT_LIST_DIR}/desktop-entry.in" "${MQ_DESKTOP_ENTRY}" @ONLY)
install(FILES "${MQ_DESKTOP_ENTRY}" DESTINATION share/applications)
foreach(size IN LISTS MQ_ICON_SIZES)
  install(FILES "${MQ_ICON_DIR}/icon-${size}.png" DESTINATION "share/icons/hicolor/${size}x${size}/apps"
          RENAME "${MQ_PACKAGE_NAME}.png")
endforeach()

# The windows show the icon the desktop's taskbars and switchers draw from, found at run time
# from the programs' folder: beside the programs, where the player's folder carries it (a copied
# or unpacked folder keeps its icon), else where the install puts it for the desktop.
set(MQ_WINDOW_ICON_SIZE 64)
if(NOT MQ_WINDOW_ICON_SIZE IN_LIST MQ_ICON_SIZES)
  message(FATAL_ERROR "the generator draws no ${MQ_WINDOW_ICON_SIZE}-pixel icon for the windows")
endif()
set(MQ_WINDOW_ICON_NAME "${MQ_PACKAGE_NAME}.png")
set(drawn_icon "${MQ_ICON_DIR}/icon-${MQ_WINDOW_ICON_SIZE}.png")
add_custom_command(
  OUTPUT "${MQ_DIST_DIR}/${MQ_WINDOW_ICON_NAME}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${drawn_icon}" "${MQ_DIST_DIR}/${MQ_WINDOW_ICON_NAME}"
  DEPENDS "${drawn_icon}"
  COMMENT "Putting the windows' icon into the player's folder"
  VERBATIM)
add_custom_target(mq_window_icon ALL DEPENDS "${MQ_DIST_DIR}/${MQ_WINDOW_ICON_NAME}")
add_dependencies(mq_window_icon mq_icons)
file(RELATIVE_PATH installed_icon "/${MQ_INSTALL_PRIVATE_DIR}"
     "/share/icons/hicolor/${MQ_WINDOW_ICON_SIZE}x${MQ_WINDOW_ICON_SIZE}/apps/${MQ_PACKAGE_NAME}.png")
target_compile_definitions(mq_platform PRIVATE MQ_ICON_BESIDE="${MQ_WINDOW_ICON_NAME}" MQ_ICON_INSTALLED="${installed_icon}")

set(MQ_PACKAGE_MAINTAINER "Marvessa Quentos <maintainers@marvessa-quentos.invalid>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${MQ_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "juego de mundo abierto en la ciudad portuaria de Duv Izezuze")
# One string: its lines become the control file's description lines.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Marvessa Quentos es un juego de mundo abierto en tercera persona para un solo"
  "jugador. La ciudad portuaria de Duv Izezuze se construye entera con código al"
  "arrancar: calles, plazas, el puerto y tres interiores. Se camina, se conduce el"
  "Zidav UV, la policía persigue a quien dispara y una historia breve da paso a"
  "encargos de reparto."
  ""
  "Incluye Tornavel, el lanzador que elige la calidad gráfica y el modo de"
  "pantalla.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MQ_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the programs' own links; what they open at run time is named here: the
# OpenGL library that libepoxy loads, and the faces the overlay's font aliases point to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-noto-core, fonts-roboto-unhinted, fonts-dejavu-core")
include(CPack)
