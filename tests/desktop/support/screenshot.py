"""Writes a part of the screen, as it shows now, to a PNG file: path, x, y, width, height."""

import sys

import gi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk

path = sys.argv[1]
x, y, width, height = (int(number) for number in sys.argv[2:])
shown = Gdk.pixbuf_get_from_window(Gdk.get_default_root_window(), x, y, width, height)
shown.savev(path, "png", [], [])
