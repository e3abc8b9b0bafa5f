/*
 * Gathers the past of one tyre into lines of text and shows them on three read-only tabs.
 * openTyreHistory takes the number, condition and life kilometres from the register and opens the
 * window, whose constructor only builds the widgets; FormActivate then calls TyreHistory::load and
 * fills them. Retreads and repairs come from shared arrays that their loading calls must fill
 * first, the swaps from the database through readStints. Swap cells line up by fixed widths, so a
 * width, the offset that cuts it out again and the titles must change together.
 */
#include "registers/Cad_pneu2.h"

#include "app/Generic.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Vidas.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "data/LifeLoader.h"
#include "data/Schema.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/WindowBuilder.h"
#include "registers/Cad_pneu.h"
#include "registers/fornec2.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Slots run from 1 to 6; element 0 of the shared arrays is not read here.
constexpr int slotCount = 6;

// Adds one slot's line, and the blank line under it, to each of five columns.
void addSlot(std::array<QStringList, 5>& columns, const std::array<QString, 5>& line)
{
    // Each column grows by two lines per slot, even when a cell is blank, so one slot stands at
    // the same height in all five boxes.
    for (int c = 0; c < 5; ++c)
        columns[size_t(c)] << line[size_t(c)] << QStringLiteral(" ");
}

// The retreader column: its code, a blank and its name when it has one.
QString retreaderLine(db::Database& db, const QString& code)
{
    // When no name is found the code still shows, followed by the blank alone.
    return code + QLatin1Char(' ') + registers::supplierName(db, code).value_or(QString());
}

QString kmText(db::Fixed km, const QString& finished)
{
    // Anything but "S" counts as unfinished and gets the mark that the note at the foot of the
    // page explains.
    const QString open = finished == QLatin1String("S") ? QString() : QStringLiteral("(*)   ");
    return open + Alinha_Milhar1(0, km.toDouble());
}

QString valueText(db::Fixed value)
{
    // Zero and negative values show as a blank, not as an amount.
    return value > db::Fixed() ? Alinha_Valor(0, value.toDouble()) : QStringLiteral(" ");
}

// One stint on a vehicle: the cells of the work grid `trocas`.
struct Stint
{
    QString fitted;
    QString removed;
    QString vehicle;
    QString position;
    // Kept as text: swapLine parses it again to format it, and it stays empty where no kilometres
    // were set.
    QString km;
    QString description;
    QString reason;
};

// Both the text shown and the mark by which readStints finds the open row again.
const QString openStint = QStringLiteral("<em aberto>");

// Writes each swap as fixed-width text, splits the swaps into fittings and removals, and pairs the
// two lists by index. The pairing relies on both lists being in the same order.
std::vector<Stint> readStints(db::Database& db, const QString& fogo, const QString& condicao)
{
    QStringList fittings;
    QStringList removals;
    for (const data::TyreSwap& m : data::LifeLoader(db).swapsOf(codigo_empresa.str(), fogo)) {
        // A swap whose reason is not registered is not shown.
        if (!m.reasonFound)
            continue;
        // The offsets used below follow from these widths: the date fills 0 to 9, the vehicle
        // starts at 11, the position at 20 and the rest at 24.
        const QString head = text::formatDate(m.date) + QLatin1Char(' ') + Ajusta_Texto(m.vehicle, 8) +
                             QLatin1Char(' ') + Ajusta_Texto(m.position, 3) + QLatin1Char(' ');
        const QString reason = Ajusta_Texto(m.reasonCode, 3);
        // A removal goes on with the reason text at 24, the kilometres at 45 and the reason code
        // at 55.
        if (m.movement == QLatin1String("C"))
            fittings << head + reason;
        else
            removals << head + Ajusta_Texto(m.reason, 20) + QLatin1Char(' ') +
                            Alinha_Decimal1(9, m.km.toDouble()) + QLatin1Char(' ') + reason;
    }
    std::vector<Stint> stints;
    if (fittings.isEmpty() && removals.isEmpty())
        return stints;
    // The i-th fitting goes with the i-th removal; one row more stays empty.
    const qsizetype rows = std::max(fittings.size(), removals.size()) + 1;
    // Two fittings and one removal give three rows: a closed stint, a fitting without removal, and
    // an empty row that load drops.
    for (qsizetype i = 0; i < rows; ++i) {
        Stint s;
        if (i < fittings.size())
            s.fitted = fittings[i].left(10);
        if (i < removals.size()) {
            // Vehicle and position of a closed stint are taken from the removal; the fitting gives
            // only its date.
            const QString& r = removals[i];
            s.removed = r.left(10);
            s.vehicle = r.mid(11, 8);
            s.position = r.mid(20, 3);
            s.description = r.mid(24, 20);
            s.km = r.mid(45, 9);
            s.reason = r.mid(55, 3);
        } else if (!s.fitted.trimmed().isEmpty() && condicao == QLatin1String("1")) {
            // A fitting without removal is an open stint only when the condition is "1"; otherwise
            // the row keeps just its fitting date.
            s.vehicle = fittings[i].mid(11, 8);
            s.position = fittings[i].mid(20, 3);
            s.description = openStint;
        }
        stints.push_back(s);
    }
    const auto open =
        std::find_if(stints.begin(), stints.end(), [](const Stint& s) { return s.description == openStint; });
    // Only the first open row gets kilometres, worked out from its vehicle and fitting date. The
    // date is read back from the row's text, so the first ten characters of a line must stay in
    // dd/MM/yyyy form.
    if (open != stints.end())
        open->km = Alinha_Decimal1(
            9, Km_Desde_Colocacao(db, open->vehicle,
                                  QDate::fromString(open->fitted, QStringLiteral("dd/MM/yyyy")), QDate())
                   .toDouble());
    return stints;
}

// The cells take 12 + 13 + 9 + 6 + 37 characters and one blank, so the kilometres begin at offset
// 78, where the last title starts.
QString swapLine(const Stint& s)
{
    bool number = false;
    const db::Fixed km = db::Fixed::parse(s.km, &number);
    // Kilometres that are blank or do not parse go out unchanged.
    const QString kmCell = number && !s.km.trimmed().isEmpty() ? Alinha_Milhar1(9, km.toDouble()) : s.km;
    return (Ajusta_Texto(s.fitted, 12) + Ajusta_Texto(s.removed, 13) + Ajusta_Texto(s.vehicle, 9) +
            Ajusta_Texto(s.position, 6) + Ajusta_Texto(s.description, 37) + QLatin1Char(' ') + kmCell)
        .left(90);
}

} // namespace

TyreHistory TyreHistory::load(db::Database& db, const QString& fogo, const QString& condicao, db::Fixed km)
{
    TyreHistory h;
    // The arrays are shared, so each loop must run after its own loading call; read earlier, they
    // could still hold another tyre's figures.
    Carrega_Vidas(db, fogo, QStringLiteral("T"), condicao, km);
    for (int k = 1; k <= slotCount; ++k) {
        // Slots without kilometres are left out but the others keep their number: slot 3 reads "2º
        // Recape" even when slot 2 is missing.
        if (vida_rodagem[k] <= db::Fixed())
            continue;
        addSlot(h.retreads,
                {k == 1 ? QStringLiteral("1ª Vida") : QString::number(k - 1) + QStringLiteral("º Recape"),
                 vida_data[k], retreaderLine(db, vida_reformador[k]),
                 kmText(vida_rodagem[k], vida_encerrada[k]), valueText(vida_valor[k])});
    }

    Carrega_Consertos(db, fogo, condicao, km);
    for (int k = 1; k <= slotCount; ++k) {
        if (conserto_rodagem[k] <= db::Fixed())
            continue;
        // Slot 1 stands for the time before the first repair, so it reads "Novo" and has no date;
        // slot 3 reads "2º".
        addSlot(h.repairs,
                {k == 1 ? QStringLiteral("Novo") : QString::number(k - 1) + QStringLiteral("º"),
                 k == 1 ? QStringLiteral(" ") : conserto_data[k], retreaderLine(db, conserto_reformador[k]),
                 kmText(conserto_rodagem[k], conserto_encerrado[k]), valueText(conserto_valor[k])});
    }

    for (const Stint& s : readStints(db, fogo, condicao)) {
        // Drops rows with neither date, such as the spare one readStints adds.
        if (!s.fitted.trimmed().isEmpty() || !s.removed.trimmed().isEmpty())
            h.swaps << swapLine(s);
    }
    return h;
}

namespace {

QPlainTextEdit* column(QWidget* parent, const QString& name)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    // A wrapped line would push the rows below it out of step with the neighbouring columns.
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    return e;
}

// A page of five columns under their titles, with the note on open lives.
QWidget* columnsPage(std::array<QPlainTextEdit*, 5>& columns, const char* prefix, const QStringList& titles)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int c = 0; c < 5; ++c) {
        grid->addWidget(new QLabel(titles[c], page), 0, c);
        columns[size_t(c)] = column(page, QLatin1String(prefix) + QString::number(c + 1));
        grid->addWidget(columns[size_t(c)], 1, c);
    }
    // The retreader's code, a blank and its longest name stay in view.
    QPlainTextEdit* names = columns[2];
    // Counted in characters from the schema, so a longer code or name there widens the box too.
    const int length = data::columnWidth(QStringLiteral("ESTFORNE"), QStringLiteral("F_CO")) + 1 +
                       data::columnWidth(QStringLiteral("ESTFORNE"), QStringLiteral("F_NO"));
    // Frame and document margin count on both sides and the scroll bar once, as they all take room
    // from the text.
    names->setMinimumWidth(ui::nameWidth(names->font(), length) + 2 * names->frameWidth() +
                           2 * int(std::ceil(names->document()->documentMargin())) +
                           names->verticalScrollBar()->sizeHint().width());
    grid->addWidget(new QLabel(QStringLiteral("(*) Em aberto"), page), 2, 0, 1, 5);
    return page;
}

} // namespace

TT_cad_pneu2::TT_cad_pneu2(QWidget* owner, const QString& fogo, const QString& condicao, db::Fixed km)
    : ui::Form(owner), m_fogo(fogo), m_condicao(condicao), m_km(km)
{
    setObjectName(QStringLiteral("T_cad_pneu2"));
    auto* layout = new QVBoxLayout(this);
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    paginas->addTab(columnsPage(rec, "rec",
                                {QStringLiteral("VIDAS"), QStringLiteral("DATA"), QStringLiteral("RECAPADOR"),
                                 QStringLiteral("RODAGEM"), QStringLiteral("VALOR")}),
                    QStringLiteral("Reformas"));
    paginas->addTab(columnsPage(con, "con",
                                {QStringLiteral("Nº"), QStringLiteral("DATA"), QStringLiteral("RECUPERADORA"),
                                 QStringLiteral("RODAGEM"), QStringLiteral("VALOR")}),
                    QStringLiteral("Consertos"));

    auto* trocas = new QWidget;
    auto* t = new QVBoxLayout(trocas);
    // Padding with blanks lines up only in a fixed-pitch font, so the titles and the lines share
    // this one.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The titles stand over the columns of the lines below them.
    auto* titles =
        new QLabel(Ajusta_Texto(QStringLiteral("DATA"), 25) + Ajusta_Texto(QStringLiteral("VEÍCULO"), 15) +
                       QStringLiteral("MOTIVO\n") + Ajusta_Texto(QStringLiteral("COLOCAÇÃO"), 12) +
                       Ajusta_Texto(QStringLiteral("RETIRADA"), 13) + Ajusta_Texto(QStringLiteral("Nº"), 9) +
                       Ajusta_Texto(QStringLiteral("POS"), 6) +
                       Ajusta_Texto(QStringLiteral("DESCRIÇÃO"), 38) + QStringLiteral("  RODAGEM"),
                   trocas);
    titles->setFont(fixed);
    t->addWidget(titles);
    tro1 = column(trocas, QStringLiteral("tro1"));
    tro1->setFont(fixed);
    tro1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->addWidget(tro1);
    paginas->addTab(trocas, QStringLiteral("Trocas"));
    layout->addWidget(paginas);

    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    onClick(BitBtn1, [this] { close(); });
    resize(760, 420);
}

// Reads the history again at each activation and replaces the whole text, so a repeated run adds
// no duplicate lines.
void TT_cad_pneu2::FormActivate()
{
    setWindowTitle(QStringLiteral("Consulta Movimentação do Pneu Nº ") + m_fogo);
    const TyreHistory h = TyreHistory::load(MenuPrinc->db, m_fogo, m_condicao, m_km);
    for (int c = 0; c < 5; ++c) {
        rec[size_t(c)]->setPlainText(h.retreads[size_t(c)].join(QLatin1Char('\n')));
        con[size_t(c)]->setPlainText(h.repairs[size_t(c)].join(QLatin1Char('\n')));
    }
    tro1->setPlainText(h.swaps.join(QLatin1Char('\n')));
}

void openTyreHistory(QWidget* owner)
{
    // The cast gives null for a null owner as well as for another window, and then nothing opens.
    // The values are those on screen at this moment, stored or not.
    if (auto* reg = qobject_cast<TT_cad_pneu*>(owner))
        ui::showOnDemand<TT_cad_pneu2>(owner, reg->Ecodi->text(), reg->condicaoMostrada(), reg->kr->value());
}
