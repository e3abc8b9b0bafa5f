#pragma once

#include "platform/bands/Report.h"
#include "reports/ficha/Historico.h"

#include <QImage>
#include <QMetaType>
#include <array>
#include <memory>
#include <vector>

namespace reports {

// One page of a tyre's sheet: its boxes show the lines of that page. A tyre
// whose lines do not fit its boxes goes on over further pages, every one
// headed like the first.
struct HistoricoPage
{
    std::shared_ptr<const HistoricoSheet> sheet;
    int index = 0; // from 0
    int count = 1;
};

} // namespace reports

Q_DECLARE_METATYPE(reports::HistoricoPage)

// "Historico Individual do Pneu": one A4 sheet per tyre, its detail band the
// whole printable page, headed by the company logo (none when the company
// has none).
class Tqr_historico
{
public:
    Tqr_historico(db::Database& db, const reports::HistoricoParameters& parameters, const QImage& logo);
    Tqr_historico(const Tqr_historico&) = delete;
    Tqr_historico& operator=(const Tqr_historico&) = delete;

    // Lines each box holds on a page.
    static constexpr int retreadLines = 6;
    static constexpr int lifeLines = 9;
    static constexpr int swapLines = 34;
    // The pages a sheet takes.
    static int pageCount(const reports::HistoricoSheet& sheet);

    bands::Report Relat;

private:
    void fill(bands::Band& band, const reports::HistoricoPage& page);

    db::Database& m_db;
    reports::HistoricoParameters m_parameters;

    // The elements of the band the sheet fills, by their place in it.
    struct Identification
    {
        size_t number, maker, supplier, series, type, size, dot, purchased, invoice;
        size_t number2, series2, size2;
    } m_id{};
    size_t m_sheetPage = 0;
    size_t m_swapTotal = 0;
    std::vector<std::array<size_t, 7>> m_retreadCells; // d1, d2, d5 to d9
    std::vector<std::array<size_t, 5>> m_lifeCells;    // r1 to r4, r6
    std::vector<std::array<size_t, 8>> m_swapCells;    // t1 to t4, t7 to t10
};
