# Writes the notices of the npm packages that the page embeds, as their licences ask, from the
# packages themselves.
#
#   cmake -DMODULES=<node_modules> -DPACKAGES=<name;...> -DOUTPUT=<file> -P Notices.cmake

set(notices "Orvi's executable carries these packages, under the licences below.\n")
foreach(package IN LISTS PACKAGES)
  file(READ "${MODULES}/${package}/package.json" manifest)
  string(JSON version GET "${manifest}" version)
  string(JSON licence GET "${manifest}" license)
  file(GLOB licence_files "${MODULES}/${package}/LICENSE*")
  if(NOT licence_files)
    message(FATAL_ERROR "${package} has no licence file")
  endif()
  list(GET licence_files 0 licence_file)
  file(READ "${licence_file}" text)
  string(APPEND notices "\n\n${package} ${version} (${licence})\n\n${text}")
endforeach()
file(WRITE "${OUTPUT}" "${notices}")
