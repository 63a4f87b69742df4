"""A window from which the given URI can be dragged, as from a file manager or a browser."""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk

handle = Gtk.Button(label="Drag me")
handle.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
handle.drag_source_add_uri_targets()
handle.connect("drag-begin", lambda *_: print("begun", flush=True))
handle.connect("drag-data-get", lambda _widget, _drag, data, *_: data.set_uris([sys.argv[1]]))
handle.connect("drag-end", Gtk.main_quit)

window = Gtk.Window(title="Drag source", child=handle)
window.show_all()
Gtk.main()
