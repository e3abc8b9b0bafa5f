/*
 * Writes a text report to a work file named after the user and the report number, then previews or
 * prints it. Body lines go through the page test, which compares the line counter with the
 * program-wide linhas_pagina and starts a page when needed. The order is beginPage(), body lines,
 * finish(), then handOver(), which passes the file on by name.
 */
#include "app/TextReport.h"

#include "app/Generic.h"
#include "app/Pneus.h"
#include "app/visual.h"
#include "platform/Clock.h"
#include "platform/text/DisplayFormat.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>

namespace {

// Keeps a user code from reaching outside the work folder or making a name the
// file system refuses.
QString safeFileNamePart(const QString& text)
{
    QString out = text.trimmed();
    // Replacement is one for one, so the length stays: "A/B 1" becomes "A_B_1".
    for (QChar& c : out) {
        const bool safe = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                          (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                          c == QLatin1Char('-');
        if (!safe)
            c = QLatin1Char('_');
    }
    return out;
}

} // namespace

QString TextReport::workFolder()
{
    QString folder = QString(diretorio_trabalho).trimmed();
    if (folder.isEmpty())
        folder = pasta_trabalho;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

void showPrintingPage(QLabel* pagi, int page)
{
    if (!pagi)
        return;
    pagi->setText(QStringLiteral("Imprimindo Página:     %1").arg(page));
    pagi->repaint();
}

QString TextReport::workFileName(int number)
{
    return workFileName(QStringLiteral("PNE_"), QString::number(number).rightJustified(3, u'0'));
}

QString TextReport::workFileName(const QString& prefix, const QString& extension)
{
    return QDir(workFolder()).filePath(prefix + safeFileNamePart(codigo_usuario) + u'.' + extension);
}

TextReport::TextReport(int number, int width) : m_fileName(workFileName(number)), m_width(width)
{
    m_file.emplace(m_fileName);
}

TextReport::~TextReport() = default;

void TextReport::setHeader(const QString& title, const QStringList& columnTitles)
{
    m_title = title;
    m_columnTitles = columnTitles;
}

void TextReport::writeHeader()
{
    write(m_condensed ? codigo_condensado : codigo_normal);
    // The number subtracted is the room kept for the text on the right: at width 80, 64 + 16 here,
    // 70 + 10 for the date and 72 + 8 for the page.
    write(Ajusta_Texto(nome_empresa, m_width - 16) + QStringLiteral("VELORIM SOFTWARE"));
    write(Ajusta_Texto(QStringLiteral("CONTROLE DE PNEUS"), m_width - 10) +
          text::formatDate(platform::today()));
    write(Ajusta_Texto(m_title, m_width - 8) + QStringLiteral("Pag ") +
          QString::number(m_page).rightJustified(4, u'0'));
    for (const QString& titles : m_columnTitles)
        write(titles);
    write(m_headerRule.isEmpty() ? QString(m_width, u'-') : m_headerRule);
}

void TextReport::beginPage()
{
    ++m_page;
    showPrintingPage(m_pagi, m_page);
    writeHeader();
    // Set after the header because write() does not count its lines.
    m_lineCount = m_countAfterHeader;
}

void TextReport::newPage()
{
    write(salto_pagina);
    beginPage();
}

void TextReport::pageTest()
{
    // Tested before the line is written: with linhas_pagina at 60 and a counter starting at 5, 56
    // lines fit and the next one opens a page.
    if (m_lineCount > linhas_pagina)
        newPage();
}

void TextReport::line(const QString& text)
{
    pageTest();
    write(text);
    ++m_lineCount;
}

void TextReport::write(const QString& text)
{
    m_file->writeLine(text);
}

void TextReport::finish()
{
    if (modo_impressao == QLatin1String("1"))
        write(salto_pagina);
    m_file->close();
    // One flag for the whole program, so it describes the report finished last; handOver() does
    // not pass it.
    impressao_comprimida = m_condensed;
}

void TextReport::handOver(Output output, const QString& caption) const
{
    if (output == Output::Preview)
        Visualizar_Arquivo(m_fileName, caption);
    else
        Imprime_Arquivo(m_fileName, caption);
}
