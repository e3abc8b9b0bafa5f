#pragma once

#include <QByteArray>
#include <QImage>

namespace image {

// Decodes a JPEG image held in memory (the company logo column). Anything that
// is not a readable JPEG gives a null image.
QImage decodeJpeg(const QByteArray& data);

} // namespace image
