#pragma once

#include <glib-object.h>

#include <memory>
#include <type_traits>
#include <utility>

// Ownership and signals of GLib, the C++ way.

namespace orvi {

template <auto Release>
struct ReleaseWith {
  void operator()(auto* pointer) const { Release(pointer); }
};

/// Holds one reference: to a GObject, unless another way to give it up is named.
template <class T, auto Release = g_object_unref>
using Owned = std::unique_ptr<T, ReleaseWith<Release>>;

using OwnedText = Owned<char, g_free>;
using OwnedBytes = Owned<GBytes, g_bytes_unref>;
using OwnedError = Owned<GError, g_error_free>;

/// Takes a reference of our own to an object that is only lent, or is floating.
template <class T>
[[nodiscard]] Owned<T> retain(T* object) {
  return Owned<T>(static_cast<T*>(g_object_ref_sink(object)));
}

template <class Handler, class Call = decltype(&Handler::operator())>
struct SignalAdapter;

template <class Handler, class Return, class... Arguments>
struct SignalAdapter<Handler, Return (Handler::*)(Arguments...) const> {
  using Answer = std::conditional_t<std::is_same_v<Return, bool>, gboolean, Return>;

  static Answer call(Arguments... arguments, gpointer handler) {
    return (*static_cast<Handler*>(handler))(arguments...);
  }
  static void destroy(gpointer handler, GClosure* /*closure*/) {
    delete static_cast<Handler*>(handler);
  }
};

/// Connects a lambda for as long as `instance` lives. It must take every parameter of the signal,
/// beginning with the instance.
template <class Handler>
void on_signal(gpointer instance, const char* signal, Handler handler) {
  using Adapter = SignalAdapter<Handler>;
  g_signal_connect_data(instance, signal, G_CALLBACK(&Adapter::call),
                        new Handler(std::move(handler)), &Adapter::destroy, G_CONNECT_DEFAULT);
}

}  // namespace orvi
