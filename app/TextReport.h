#pragma once

#include "platform/text/TextFile.h"

#include <QString>
#include <QStringList>
#include <optional>

class QLabel;

// The work file of one text report: the page header every text report shares,
// the page test against linhas_pagina and the closing form feed. The report
// itself writes its body lines and says when a new section starts.
//
//     TextReport report(1, 80);
//     report.setHeader("LISTAGEM DE MARCAS", {"COD DESCRICAO"});
//     report.setPageLabel(pagi);
//     report.beginPage();
//     for (...) report.line(body);
//     report.finish();
//     report.handOver(TextReport::Output::Preview, caption);
class TextReport
{
public:
    enum class Output
    {
        Preview,
        Print
    };

    // Creates the work file of the report `number` (001, 871, ...) for the
    // current user, `width` characters wide. Throws text::IoError.
    TextReport(int number, int width);
    ~TextReport();
    TextReport(const TextReport&) = delete;
    TextReport& operator=(const TextReport&) = delete;

    // diretorio_trabalho, or the program's work folder when that is empty, +
    // "PNE_" + the user code reduced to safe characters + "." + the number.
    static QString workFileName(int number);
    // The same rule for the other work files of a user (the chart file):
    // the work folder + prefix + the user code + "." + extension.
    static QString workFileName(const QString& prefix, const QString& extension);
    // diretorio_trabalho, or the program's work folder when that is empty;
    // made when it does not exist yet.
    static QString workFolder();
    const QString& fileName() const { return m_fileName; }
    int width() const { return m_width; }

    // Title and column-title lines (none, one or two) of the headers written
    // from now on; a report with several kinds of page sets them per section.
    void setHeader(const QString& title, const QStringList& columnTitles);
    // The control line selects codigo_condensado instead of codigo_normal, and
    // impressao_comprimida follows it when the file is finished.
    void setCondensed(bool condensed) { m_condensed = condensed; }
    // The report form's label that shows the page being written.
    void setPageLabel(QLabel* pagi) { m_pagi = pagi; }
    // The line counter's value after each header (5 unless the report says 6).
    void setCountAfterHeader(int count) { m_countAfterHeader = count; }
    // The header's last line, when it is not dashes of the report's width.
    void setHeaderRule(const QString& rule) { m_headerRule = rule; }

    // Next page without a form feed before it (page 1): page + 1, the page
    // label, the header, the counter back to its value after a header.
    void beginPage();
    // A form-feed line, then beginPage().
    void newPage();
    // New page when the counter has passed linhas_pagina.
    void pageTest();
    // The page test, the line, counter + 1.
    void line(const QString& text);
    // A line outside the page test and the counter (totals, second lines).
    void write(const QString& text);

    int lineCount() const { return m_lineCount; }
    void setLineCount(int count) { m_lineCount = count; }
    int page() const { return m_page; }
    void setPage(int page) { m_page = page; }

    // The closing form feed when modo_impressao is "1"; closes the file and
    // sets impressao_comprimida. Throws text::IoError.
    void finish();
    // Shows the finished file in T_Visualizar or prints it with Imprime_Arquivo,
    // under the report form's caption.
    void handOver(Output output, const QString& caption) const;

private:
    void writeHeader();

    QString m_fileName;
    int m_width;
    std::optional<text::TextFileWriter> m_file;
    QString m_title;
    QStringList m_columnTitles;
    bool m_condensed = false;
    QLabel* m_pagi = nullptr;
    int m_countAfterHeader = 5;
    QString m_headerRule;
    int m_lineCount = 0;
    int m_page = 0;
};

// "Imprimindo Página:     " + the page, shown at once.
void showPrintingPage(QLabel* pagi, int page);
