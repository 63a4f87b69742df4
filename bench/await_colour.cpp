// await-colour RRGGBB [gone]: watches the docked panel's left side on the screen itself. It
// prints "ready" once the colour is not there, and then the Unix time in milliseconds at which
// it appeared. Given "gone", the other way round: ready once it is there, then when it went.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Takes in the priority bars of the first cards, and a little of the cards beside them.
constexpr XRectangle watched{1'490, 240, 12, 240};

bool shows(Display* display, unsigned long colour) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), watched.x, watched.y,
                            watched.width, watched.height, AllPlanes, ZPixmap);
  bool found = false;
  for (int y = 0; y < watched.height; ++y) {
    for (int x = 0; x < watched.width; ++x) found |= (XGetPixel(image, x, y) & 0xFFFFFF) == colour;
  }
  XDestroyImage(image);
  return found;
}

void wait_until(bool shown, Display* display, unsigned long colour) {
  while (shows(display, colour) != shown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

int main(int count, char** arguments) {
  Display* display = XOpenDisplay(nullptr);
  if (!display || count < 2 || count > 3) return 1;
  const unsigned long colour = std::stoul(arguments[1], nullptr, 16);
  const bool appears = count == 2 || std::string(arguments[2]) != "gone";

  wait_until(!appears, display, colour);
  std::puts("ready");
  std::fflush(stdout);
  wait_until(appears, display, colour);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::printf("%.1f\n", std::chrono::duration<double, std::milli>(now).count());
}
