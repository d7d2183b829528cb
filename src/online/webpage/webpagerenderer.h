#pragma once

namespace WebPageRenderer {

// Chooses how the web pages (the key-mapping centre) reach the screen, once,
// after the application exists and before the first page is made: Qt Quick's
// OpenGL renderer, whose contexts share with those made on the first X screen,
// or, where the desktop has a separate X screen, the software renderer. A
// context on another X screen cannot share with the first's, and a page drawn
// there through it stays black. Returns whether the software one was chosen.
bool choose();

} // namespace WebPageRenderer
