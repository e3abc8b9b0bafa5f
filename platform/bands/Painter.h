#pragma once

#include "platform/bands/Page.h"

#include <QRectF>
#include <QString>

class QPainter;
class QPrinter;

// The one painter of laid-out pages: the preview, the printer and the PDF
// export all draw a page through paintPage, so what the user sees is what
// comes out of the printer.
namespace bands {

// Draws page `pageIndex` of the document into `target`, a rectangle in the
// painter's device coordinates that stands for the whole sheet. Page units
// (tenths of a millimetre) are scaled to it, fonts included, whatever the
// device's resolution.
//  - a text is one line, drawn from the top of its box and aligned in the
//    box's width; a text wider than its box is not cut;
//  - a line goes from (x, y) to (x + width, y + height); a rectangle draws the
//    sides its Side bits name; both with their pen width, never thinner than
//    one device pixel;
//  - an image is scaled into its box keeping its proportions, at the box's
//    top-left corner.
void paintPage(QPainter& painter, const Document& document, int pageIndex, const QRectF& target);

// Lays out what is left of the source and prints every page, or the range the
// printer was given in its dialog. The printer gets A4, the document's
// orientation and the whole sheet as its page, since the layout places its
// items from the sheet's corner. Throws text::IoError when the printer (or
// its output file) cannot be opened.
void printDocument(const PageSource& source, QPrinter& printer);

// Opens a print job on the printer and ends it; both throw text::IoError
// naming the printer (or its output file) when it fails.
void beginPrinting(QPainter& painter, QPrinter& printer);
void endPrinting(QPainter& painter, QPrinter& printer);

// Sets the printer up for the document (A4, orientation, the whole sheet) as
// the print dialog must show it.
void preparePrinter(QPrinter& printer, const Document& document);

// Lays out what is left of the source and writes all its pages to a PDF file
// at `path`, replacing an older one. Throws text::IoError naming the file when
// it cannot be created or written; no file is left behind then.
void writePdf(const PageSource& source, const QString& path, const QString& title = {});

} // namespace bands
