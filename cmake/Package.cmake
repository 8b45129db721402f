# Install rules and the Debian package (tools/make-deb.sh). The payload lies under lib/pradomi: the
# program, the set-up program with a link "Setup_" + code for each edition, and each edition's
# program folder "FB_" + code as tools/layout-edition.sh lays it out, its program a link to the
# packaged one (no database: the program makes it). The set-up program copies such a folder into the
# user's root folder; the menu gets one entry per link. No maintainer scripts.

set(PRADOMI_PACKAGE_LIBDIR lib/pradomi)
install(TARGETS pradomi installer RUNTIME DESTINATION ${PRADOMI_PACKAGE_LIBDIR})
# The editions and their menu entries come from the set-up program itself (its edition table).
install(CODE "set(PRADOMI_SETUP_PROGRAM \"$<TARGET_FILE:installer>\")
set(PRADOMI_LAYOUT_SCRIPT \"${CMAKE_SOURCE_DIR}/tools/layout-edition.sh\")
set(PRADOMI_PACKAGE_LIBDIR \"${PRADOMI_PACKAGE_LIBDIR}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallEditions.cmake)

# Depends: the runtime list of tools/install-deps.sh.
file(READ ${CMAKE_SOURCE_DIR}/tools/install-deps.sh deps_script)
string(REGEX MATCH "RUNTIME_PKGS=\\(([^)]*)\\)" _ "${deps_script}")
string(REGEX REPLACE "[ \t\r\n]+" ";" runtime_pkgs "${CMAKE_MATCH_1}")
list(FILTER runtime_pkgs EXCLUDE REGEX "^$")
list(JOIN runtime_pkgs ", " PRADOMI_PACKAGE_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pradomi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelquin")
set(CPACK_PACKAGE_CONTACT "Zelquin <support@zlqsoft.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lumaq series business software for small shops, with its set-up program")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${PRADOMI_PACKAGE_DEPENDS}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install scripts see the final prefix (the menu entries name /usr/lib/pradomi).
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
