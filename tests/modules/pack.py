"""Writes a ZIP archive to the standard output: pack.py <JSON file that lists the entries>.

An entry has a "name", a "content" in hexadecimal, and "options":
  method   "stored", "deflate" (the default), "bzip2" or "zstd"
  declare  ZipInfo attributes to put in the archive's directory, whatever the truth is
"""

import io
import json
import subprocess
import sys
import zipfile
import zlib

METHODS = {
    "stored": zipfile.ZIP_STORED,
    "deflate": zipfile.ZIP_DEFLATED,
    "bzip2": zipfile.ZIP_BZIP2,
}
ZSTD = 93


def add(archive, name, content, method="deflate", declare=None):
    info = zipfile.ZipInfo(name)
    if method == "zstd":
        packed = subprocess.run(["zstd", "-c"], input=content, capture_output=True, check=True)
        archive.writestr(info, packed.stdout, zipfile.ZIP_STORED)
        info.compress_type, info.file_size, info.CRC = ZSTD, len(content), zlib.crc32(content)
    else:
        archive.writestr(info, content, METHODS[method])
    for attribute, value in (declare or {}).items():
        setattr(info, attribute, value)


output = io.BytesIO()
with open(sys.argv[1], encoding="utf-8") as listing, zipfile.ZipFile(output, "w") as package:
    for entry in json.load(listing):
        add(package, entry["name"], bytes.fromhex(entry["content"]), **entry["options"])
sys.stdout.buffer.write(output.getvalue())
