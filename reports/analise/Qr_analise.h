#pragma once

#include "platform/bands/Report.h"
#include "platform/ui/Form.h"
#include "reports/analise/Analise.h"

#include <QMetaType>
#include <array>
#include <memory>
#include <vector>

namespace reports {

// One page of a tyre's life analysis: its boxes show the lines of that page.
// A tyre whose lines do not fit its boxes goes on over further pages, every
// one headed like the first.
struct AnalisePage
{
    std::shared_ptr<const AnaliseSheet> sheet;
    int index = 0; // from 0
    int count = 1;
};

} // namespace reports

Q_DECLARE_METATYPE(reports::AnalisePage)

// "Análise das Vidas de Pneu": an A4 sheet per tyre, its one detail band the
// whole printable page. Created once at start-up and kept for the run; each
// run of its report reads the tyres of the parameters it was last given.
// A form only so that the start-up keeps it among its forms; never shown.
class Tqr_analise : public ui::Form
{
    Q_OBJECT
public:
    explicit Tqr_analise(QWidget* owner = nullptr);
    ~Tqr_analise() override;

    // Lines each box holds on a page.
    static constexpr int swapLines = 24;
    static constexpr int retreadLines = 7;
    static constexpr int repairLines = 6;
    static int pageCount(const reports::AnaliseSheet& sheet);

    // The tyres the next run of Relat reads.
    void prepare(db::Database& db, const reports::AnaliseParameters& parameters);

    bands::Report Relat;

private:
    void fill(bands::Band& band, const reports::AnalisePage& page);

    db::Database* m_db = nullptr;
    reports::AnaliseParameters m_parameters;

    size_t m_empresa = 0;
    size_t m_sheetPage = 0;
    struct Cells
    {
        size_t number, series, supplier, purchased, invoice, price;
        size_t brand, size, model, type, rubber, condition, bound, laudo;
        size_t purchase, retreads, repairs, total, km, costPerKm;
    } m_cells{};
    std::vector<std::array<size_t, 7>>
        m_swapCells; // Colocação, Retirada, Nº Ordem, Posição, Código, Descrição, Km
    std::vector<std::array<size_t, 8>>
        m_retreadCells; // Índice, Data, Código, Descrição, Tipo, Valor, Obs, Rodagem
    std::vector<std::array<size_t, 6>> m_repairCells; // Data, Código, Descrição, Valor, Obs, Rodagem
};

// The resident layout, created at start-up.
inline Tqr_analise* qr_analise = nullptr;
