#pragma once

#include <QPixmap>

// The program's picture (a tyre) and its name, drawn rather than shipped so the
// program needs no image files beside it.
QPixmap programPicture(int size = 160);
QPixmap programNameImage();
