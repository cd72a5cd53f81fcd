#pragma once
// A window that held a long list (a patient's years of posted lines, a stock
// card) gives its memory back to the system when it closes: the C library
// keeps the heap a program freed for its next use (vb/Heap.h), and a list
// of a few hundred thousand lines freed would otherwise stay with the
// program until it ends.
class QObject;

namespace ui {

// Once `window` is deleted (a closed form's window goes later), the freed
// heap goes back to the system. Nothing for a null window.
void giveMemoryBackWhenGone(QObject* window);

} // namespace ui
