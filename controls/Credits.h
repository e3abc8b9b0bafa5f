#pragma once

class QWidget;

namespace controls {

// The small modal box with the input controls' credits scrolling upwards; a
// click closes it.
void showCredits(QWidget* parent);

} // namespace controls
