# Run with -P. Writes OUTPUT, a C++ source that defines NAME as the table of every file in FOLDER,
# compressed with the program BROTLI.

file(GLOB_RECURSE paths RELATIVE "${FOLDER}" "${FOLDER}/*")
set(rows "")
foreach(path IN LISTS paths)
  execute_process(COMMAND "${BROTLI}" --best --force "--output=${OUTPUT}.br" "${FOLDER}/${path}"
    COMMAND_ERROR_IS_FATAL ANY)
  file(READ "${OUTPUT}.br" bytes HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
  file(SIZE "${FOLDER}/${path}" size)
  string(APPEND rows "    {\"/${path}\", \"${bytes}\"sv, ${size}},\n")
endforeach()
file(REMOVE "${OUTPUT}.br")

file(WRITE "${OUTPUT}" "#include \"app/entry/context.h\"

using namespace std::literals;

static constexpr orvi::Asset assets[] = {
${rows}};

const std::span<const orvi::Asset> orvi::${NAME} = assets;
")
