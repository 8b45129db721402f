# Part of the install rules (cmake/Package.cmake): each edition's program folder and set-up link
# under the payload's lib folder, and the menu entries of the links.
set(lib "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PRADOMI_PACKAGE_LIBDIR}")
execute_process(COMMAND "${PRADOMI_SETUP_PROGRAM}" --editions OUTPUT_VARIABLE codes COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${codes}" codes)
string(REPLACE "\n" ";" codes "${codes}")
foreach(code ${codes})
  message(STATUS "Edition: ${lib}/FB_${code}, ${lib}/Setup_${code}")
  execute_process(COMMAND bash "${PRADOMI_LAYOUT_SCRIPT}" "${lib}" "${code}" ../pradomi link COMMAND_ERROR_IS_FATAL ANY)
  file(CREATE_LINK installer "${lib}/Setup_${code}" SYMBOLIC)
endforeach()
execute_process(COMMAND "${PRADOMI_SETUP_PROGRAM}" --package-entries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications"
                        "${CMAKE_INSTALL_PREFIX}/${PRADOMI_PACKAGE_LIBDIR}" COMMAND_ERROR_IS_FATAL ANY)
