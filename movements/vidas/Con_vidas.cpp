/*
 * The window that shows one tyre with its swaps, retreads and repairs, lists its audit and starts
 * corrections for it or for the whole fleet. Leaving the number field runs codExit, which loads
 * the tyre into m_lives and its audit into m_audit; the grids, the listings and the correction
 * buttons all work from these two. They are set together and emptied together, and the handlers do
 * nothing while they are empty. A correction passes both back, so that they can be compared with
 * the database before anything is written. The event filter adds mouse and keyboard gestures that
 * no button offers.
 */
#include "movements/vidas/Con_vidas.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "data/Codes.h"
#include "movements/common/Refusal.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using db::Fixed;
using movements::AuditedTyre;
using movements::ReturnMovement;
using movements::SwapMovement;

namespace {

const QString kmFormat = QStringLiteral(",0.0;-,0.0");
constexpr int gridRows = 8; // under the title row

QString kmText(Fixed km)
{
    return text::formatDisplay(km, QStringLiteral("#,##0.0"));
}

// A field for display only: it cannot be edited and Tab or a click does not move the focus into
// it.
TCurrencyEdit* kmField(QWidget* parent, const char* name)
{
    auto* e = amountEdit(parent, QLatin1String(name), kmFormat);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    ui::setEditable(e, false);
    return e;
}

// The fixed-width font and the missing line wrap keep the columns of the listing lines under each
// other.
QPlainTextEdit* listing(QWidget* parent, const char* name)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return e;
}

ui::StringGrid* grid(QWidget* parent, const char* name, const QStringList& captions)
{
    auto* g = new ui::StringGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setColumns(captions);
    return g;
}

QString describe(const QString& code, const QString& name)
{
    return code + QStringLiteral("  -  ") + name;
}

// The retread or repair rows in their grid; `detail` is TIPO or OBS.
void fillReturns(ui::StringGrid* g, const std::vector<ReturnMovement>& rows)
{
    g->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const ReturnMovement& r = rows[size_t(i)];
        // The order has to follow the six captions given to reformas and consertos in buildWindow;
        // the loop below copies by position.
        const QString cells[] = {text::formatDate(r.date),
                                 r.retreader,
                                 r.retreaderName,
                                 text::formatNumber(r.value, 2, true),
                                 text::formatNumber(r.km, 1, true),
                                 r.detail};
        for (int c = 0; c < 6; ++c)
            g->setCell(c, i, cells[c]);
    }
}

} // namespace

TT_con_vidas::TT_con_vidas(QWidget* owner) : ui::Form(owner), m_auditoria(MenuPrinc->db)
{
    // Comes first because the connections below need the widgets it creates.
    buildWindow();
    onExit(cod, &TT_con_vidas::codExit);
    onClick(BitBtn2, [this] { BitBtn2Click(); });
    onClick(conf1, [this] { conf1Click(); });
    // The three buttons do the same: whichever page is open, the whole audit is corrected, not
    // just the part that page lists.
    for (QPushButton* b : {div1, div2, div3})
        onClick(b, [this] { div1Click(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
    // A switch of company empties the window, since the loaded movements belong to the company
    // chosen before.
    todas_as_empresas->setOnSwitched([this] { run([this] { LimparClick(); }); });
    LimparClick();
}

void TT_con_vidas::buildWindow()
{
    auto* layout =
        buildFrame(QStringLiteral("T_con_vidas"), QStringLiteral("Análise de Vidas de Pneu"), false);
    todas_as_empresas = CompanyList::atHead(this, layout);
    layout->addWidget(buildTyreBox());

    mult = new QTabWidget(this);
    mult->setObjectName(QStringLiteral("mult"));
    mult->setFocusPolicy(Qt::NoFocus);
    trocas = grid(mult, "trocas",
                  {QStringLiteral("DATA"), QStringLiteral("MOV"), QStringLiteral("VEÍCULO"),
                   QStringLiteral("POS"), QStringLiteral("KM NA POSIÇÃO"), QStringLiteral("MOTIVO")});
    reformas = grid(mult, "reformas",
                    {QStringLiteral("DATA"), QStringLiteral("RECARP"), QStringLiteral("NOME"),
                     QStringLiteral("VALOR"), QStringLiteral("RODAGEM"), QStringLiteral("TIPO")});
    consertos = grid(mult, "consertos",
                     {QStringLiteral("DATA"), QStringLiteral("RECAP"), QStringLiteral("NOME"),
                      QStringLiteral("VALOR"), QStringLiteral("RODAGEM"), QStringLiteral("OBS")});
    for (ui::StringGrid* g : {trocas, reformas, consertos})
        g->setFocusPolicy(Qt::NoFocus);
    // Numbers stand right-aligned, as in the fields above the grids.
    trocas->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    for (ui::StringGrid* g : {reformas, consertos}) {
        g->setColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        g->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
    mult->addTab(trocas, QStringLiteral("Trocas"));
    mult->addTab(reformas, QStringLiteral("Reformas"));
    mult->addTab(consertos, QStringLiteral("Consertos"));
    layout->addWidget(mult);

    tela2 = new QWidget(this);
    tela2->setObjectName(QStringLiteral("tela2"));
    auto* panel = new QVBoxLayout(tela2);
    panel->setContentsMargins(0, 0, 0, 0);
    paginas = new QTabWidget(tela2);
    paginas->setObjectName(QStringLiteral("paginas"));
    paginas->setFocusPolicy(Qt::NoFocus);
    // Each array names, in this order, the listing, the button, the stored total and the
    // recomputed total, as buildAuditPage reads them.
    const char* swapNames[4] = {"ctrocas", "div1", "troc1", "troc2"};
    const char* retreadNames[4] = {"creformas", "div2", "refo1", "refo2"};
    const char* repairNames[4] = {"cconsertos", "div3", "cons1", "cons2"};
    paginas->addTab(buildAuditPage(ctrocas, div1, troc1, troc2, swapNames), QStringLiteral("Trocas"));
    paginas->addTab(buildAuditPage(creformas, div2, refo1, refo2, retreadNames), QStringLiteral("Reformas"));
    paginas->addTab(buildAuditPage(cconsertos, div3, cons1, cons2, repairNames), QStringLiteral("Consertos"));
    // The audit pages start on Reformas, the second tab.
    paginas->setCurrentIndex(1);
    panel->addWidget(paginas);
    tela2->hide();
    layout->addWidget(tela2);

    Memo1 = listing(this, "Memo1");
    Memo1->hide();
    layout->addWidget(Memo1);
    // Qt delivers the mouse events of a scrolling text widget to its viewport, so the filter has
    // to sit there and not on the widget itself.
    for (QPlainTextEdit* e : {ctrocas, creformas, cconsertos, Memo1})
        e->viewport()->installEventFilter(this);

    Sair = ui::pushButton(this, "Sair", "&Sair");
    Limpar = ui::pushButton(this, "Limpar", "&Limpar");
    conf1 = ui::pushButton(this, "conf1", "&Conferência");
    layout->addLayout(ui::buttonBar({Sair, Limpar, conf1}));
    // Enter in the number never lands on "&Sair".
    setTabOrder(cod, conf1);
    setTabOrder(conf1, Limpar);
    setTabOrder(Limpar, Sair);
    // Room for the grids within a screen of 1366x768 and its title bar.
    resize(800, 640);
}

QWidget* TT_con_vidas::buildTyreBox()
{
    GroupBox1 = new QGroupBox(QStringLiteral(" Pneu "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The filter is what makes a click on the empty area of the box open the lookup.
    GroupBox1->installEventFilter(this);
    auto* g = new QGridLayout(GroupBox1);

    Label1 = new QLabel(QStringLiteral("Nº de Fogo:"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->installEventFilter(this);
    cod = ui::namedEdit<TTextEdit>(GroupBox1, "cod", 7);
    cod->setTag(1); // any character
    cod->installEventFilter(this);
    BitBtn2 = ui::lookupButton(GroupBox1, "BitBtn2", "Consulta Pneus");
    g->addWidget(Label1, 0, 0);
    g->addWidget(cod, 0, 1);
    g->addWidget(BitBtn2, 0, 2);

    // Holds the addresses of the member pointers, which are still unset here; the loop creates
    // each panel and stores it through them.
    const std::pair<const char*, QLabel**> displays[] = {
        {"Série:", &seri},        {"Marca:", &marc},    {"Medida:", &medi},     {"Modelo:", &mode},
        {"Tipo/Desenho:", &tipo}, {"Borracha:", &borr}, {"Fornecedor:", &for1}, {"Condição:", &cond}};
    const char* names[] = {"seri", "marc", "medi", "mode", "tipo", "borr", "for1", "cond"};
    int row = 1;
    for (size_t i = 0; i < std::size(displays); ++i, ++row) {
        *displays[i].second = ui::valuePanel(GroupBox1, names[i]);
        g->addWidget(new QLabel(QString::fromUtf8(displays[i].first), GroupBox1), row, 0);
        g->addWidget(*displays[i].second, row, 1, 1, 3);
        // The supplier takes two grid rows: for1 is on row 7, the extra increment puts for2 and
        // for3 on row 8, and the loop's own increment then leaves row 9 for cond.
        if (displays[i].second == &for1) {
            for2 = ui::valuePanel(GroupBox1, "for2");
            for3 = ui::valuePanel(GroupBox1, "for3");
            g->addWidget(for2, ++row, 1);
            g->addWidget(for3, row, 2, 1, 2);
        }
    }

    kmt = kmField(GroupBox1, "kmt");
    rot = kmField(GroupBox1, "rot");
    kt = kmField(GroupBox1, "kt");
    // Copies the pointers themselves, so the three fields must exist by now. They go to columns 4
    // and 5 because the panels on the left span columns 1 to 3.
    const std::pair<const char*, TCurrencyEdit*> kms[] = {
        {"Km Total:", kmt}, {"Rodagem em Aberto:", rot}, {"Km de Troca:", kt}};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(kms[i].first), GroupBox1), i + 1, 4);
        g->addWidget(kms[i].second, i + 1, 5);
    }
    return GroupBox1;
}

// Builds one audit page and hands its four widgets back through the reference parameters, so the
// same code serves swaps, retreads and repairs.
QWidget* TT_con_vidas::buildAuditPage(QPlainTextEdit*& text, QPushButton*& button, TCurrencyEdit*& stored,
                                      TCurrencyEdit*& recomputed, const char* names[4])
{
    // Made without a parent: the tab widget takes ownership when the caller adds the page.
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    text = listing(page, names[0]);
    l->addWidget(text);
    auto* foot = new QHBoxLayout;
    button = ui::pushButton(page, names[1], "Corrigir divergências");
    stored = kmField(page, names[2]);
    recomputed = kmField(page, names[3]);
    foot->addWidget(button);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Totais:"), page));
    foot->addWidget(stored);
    foot->addWidget(recomputed);
    l->addLayout(foot);
    return page;
}

void TT_con_vidas::FormActivate()
{
    todas_as_empresas->fill();
    // Kept in a member so that the audit shown and the one repeated by the correction use the same
    // end of open positions; with different ends the two could differ although no row had changed.
    m_openEnd = m_auditoria.openPositionsEnd();
    enableCorrections(false);
}

bool TT_con_vidas::FormCloseQuery()
{
    // Drops the loaded tyre and its audit; closing is never refused.
    LimparClick();
    return true;
}

// Returning true consumes the event. Whatever matches none of the gestures goes on to the base
// class.
bool TT_con_vidas::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == cod && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers are compared for equality, so the run over all tyres starts with exactly
        // Ctrl+Shift+A and not with a further modifier held.
        if (key->key() == Qt::Key_A && key->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
            run([this] { codKeyDown(); });
            return true;
        }
    } else if (watched == Label1 && type == QEvent::MouseButtonDblClick) {
        run([this] { Label1DblClick(); });
        return true;
    } else if (watched == GroupBox1 && type == QEvent::MouseButtonRelease) {
        // A click on the box itself, not on one of its controls.
        if (!GroupBox1->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            run([this] { BitBtn2Click(); });
            return true;
        }
    } else if (type == QEvent::MouseButtonDblClick) {
        // A double click in one of the listings closes the audit panel and is not passed on to the
        // text widget.
        for (QPlainTextEdit* e : {ctrocas, creformas, cconsertos, Memo1}) {
            if (watched == e->viewport()) {
                tela2->hide();
                return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TT_con_vidas::enableCorrections(bool enabled)
{
    for (QPushButton* b : {div1, div2, div3})
        b->setEnabled(enabled);
}

void TT_con_vidas::resetGrid()
{
    // The cells are cleared as well as the row count reset, because rows that remain would go on
    // showing the previous tyre.
    trocas->clearCells();
    trocas->setRowCount(gridRows);
}

// What a load or "&Limpar" starts from: nothing to audit.
void TT_con_vidas::clearLoaded()
{
    tela2->hide();
    conf1->setEnabled(false);
    enableCorrections(false);
    resetGrid();
    reformas->setRowCount(0);
    consertos->setRowCount(0);
    // With both empty, conf1Click and div1Click return at once even if one of them is still
    // called.
    m_lives.reset();
    m_audit.reset();
}

void TT_con_vidas::BitBtn2Click()
{
    openLookup(QStringLiteral("B"), QStringLiteral("T_con_pneu"), this);
}

// Loads the tyre whose number was typed. The old audit is dropped first, so a load that ends early
// cannot leave the previous tyre open to correction; the buttons are enabled only after the new
// audit stands and is shown.
void TT_con_vidas::codExit(QObject*)
{
    // "&Conferência" keeps its state until the load is decided: a click on it
    // that leaves the number loads the tyre again and then acts.
    m_lives.reset();
    m_audit.reset();
    tela2->hide();
    enableCorrections(false);
    // An empty number is no error: the window is cleared without a message.
    if (cod->text().trimmed().isEmpty()) {
        clearLoaded();
        return;
    }
    const std::optional<AuditedTyre> tyre = m_auditoria.findTyre(cod->text());
    if (!tyre) {
        // Cleared before the message, so the previous tyre's grids are not on view behind it. The
        // focus then returns to the emptied field for another number.
        clearLoaded();
        ui::message(movements::AuditoriaVidas::notFoundText());
        cod->clear();
        cod->setFocus();
        return;
    }
    // A tyre of another company is announced but still loaded. Its movements are those of
    // codigo_empresa, read after this call, and not those of the tyre's own company.
    if (tyre->company != codigo_empresa.str().trimmed())
        avisaPneuOutraEmpresa(todas_as_empresas, tyre->company);
    showTyre(*tyre);
    // The order matters: the audit needs the loaded lives, and showMovements dereferences both.
    m_lives = m_auditoria.loadLives(*tyre, codigo_empresa);
    m_audit = m_auditoria.audit(*m_lives, m_openEnd);
    showMovements();
    conf1->setEnabled(true);
    enableCorrections(true);
}

void TT_con_vidas::showTyre(const AuditedTyre& t)
{
    seri->setText(t.series);
    marc->setText(describe(t.brand, t.brandName));
    medi->setText(describe(t.size, t.sizeName));
    mode->setText(describe(t.model, t.modelName) + QStringLiteral("  ") + t.modelPlies);
    tipo->setText(describe(t.rubberType, t.rubberTypeName) + QStringLiteral("  ") + t.rubber);
    borr->clear();
    for1->setText(describe(t.supplier, t.supplierName));
    for2->setText(text::formatDate(t.purchaseDate));
    for3->setText(QStringLiteral("R$ ") + text::formatNumber(t.price, 2, true));
    cond->setText(data::conditionState(t.condition));
    // These are the figures stored in the tyre's row, not the recomputed ones; the audit pages
    // show recomputed totals beside the stored ones.
    kmt->setValue(t.figures.totalKm);
    rot->setValue(t.figures.lifeKm);
    kt->setValue(t.figures.swapKm);
}

// Needs m_lives and m_audit to be set, as it dereferences both without a test.
void TT_con_vidas::showMovements()
{
    const movements::LifeAudit& a = *m_audit;
    resetGrid();
    // Keeps at least eight rows on view: 3 swaps give 8 rows, 12 give 12. The swaps come from the
    // audit's grid, because a.open is an index into it.
    trocas->setRowCount(std::max(gridRows, int(a.grid.size())));
    for (int i = 0; i < int(a.grid.size()); ++i) {
        const SwapMovement& m = a.grid[size_t(i)];
        trocas->setCell(0, i, text::formatDate(m.date));
        trocas->setCell(1, i, m.movement);
        trocas->setCell(2, i, m.vehicle);
        trocas->setCell(3, i, m.position);
        // The open position has no final figure yet, so it shows the audit's openKm in place of
        // the stored kilometres. Another row with movement C keeps its last two cells blank, as
        // resetGrid left them.
        if (i == a.open) {
            trocas->setCell(4, i, kmText(a.openKm));
            trocas->setCell(5, i, QStringLiteral("...em aberto"));
        } else if (m.movement != QLatin1String("C")) {
            trocas->setCell(4, i, kmText(m.km));
            trocas->setCell(5, i, m.reason);
        }
    }
    fillReturns(reformas, m_lives->retreads);
    fillReturns(consertos, m_lives->repairs);
}

// Shows the audit already held and reads nothing from the database, so the listings match exactly
// what div1Click will submit.
void TT_con_vidas::conf1Click()
{
    // codExit empties both before it loads and leaves this button as it was, so after a load cut
    // short by an exception a click can arrive with nothing to show.
    if (!m_lives || !m_audit)
        return;
    const movements::AuditListings l = movements::auditListings(*m_lives, *m_audit);
    ctrocas->setPlainText(l.swaps.join(QLatin1Char('\n')));
    creformas->setPlainText(l.retreads.join(QLatin1Char('\n')));
    cconsertos->setPlainText(l.repairs.join(QLatin1Char('\n')));
    const movements::LifeAudit& a = *m_audit;
    // In each pair the first field takes the stored total and the second the recomputed one, so a
    // divergence can be seen side by side.
    troc1->setValue(a.swapStored);
    troc2->setValue(a.swapTotal);
    refo1->setValue(a.retreadStored);
    refo2->setValue(a.retreadTotal);
    cons1->setValue(a.repairStored);
    cons2->setValue(a.repairTotal);
    // The activation that follows a lookup disables the corrections; the
    // listings shown are what they correct.
    enableCorrections(true);
    tela2->show();
}

void TT_con_vidas::div1Click()
{
    if (!m_lives || !m_audit)
        return;
    try {
        // The end of open positions must be the one the audit was made with, because the
        // correction audits again and demands an equal result.
        m_auditoria.correct(*m_lives, *m_audit, m_openEnd);
    } catch (const movements::Refusal& refusal) {
        // After a refusal the tyre and its listings stay on view as they were; loading the number
        // again brings the current rows.
        ui::warning(refusal.message());
        return;
    }
    tela2->hide();
    // Loads and audits the tyre again, so that the grids and the stored figures show what has just
    // been written.
    codExit(cod);
}

void TT_con_vidas::showProgress(const QString& tyre)
{
    // Limits the updates to one in 100 ms: of calls at 0, 40, 90 and 120 ms, the first and the
    // last go through. The very first call always does, as the timer is not valid before it is
    // started.
    if (m_progressShown.isValid() && m_progressShown.elapsed() < 100)
        return;
    m_progressShown.start();
    // While the fuelling is read there is no tyre number; the field is left alone, but the window
    // still gets its turn to repaint below.
    if (!tyre.isEmpty())
        cod->setText(tyre);
    // Lets the window repaint during a long run. Clicks and keys are held back, so no handler can
    // start inside the one that is running.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TT_con_vidas::codKeyDown()
{
    if (!ui::informationOkCancel(QStringLiteral("Processar Conferência e Correção de TODOS os Pneus")))
        return;
    // Has to be taken before LimparClick empties the field. An empty text starts the run at the
    // first tyre.
    const QString from = cod->text().trimmed().isEmpty() ? QString() : Zeros_a_Esquerda(cod->text(), 7);
    LimparClick();
    movements::AuditRunSummary summary;
    try {
        // The form only shows how far the run is; nothing in it can be used meanwhile.
        setEnabled(false);
        // Enables the window again however the block is left. On an exception this happens before
        // the handler below runs, so LimparClick can put the focus back into a field that accepts
        // it.
        const auto enable = qScopeGuard([this] { setEnabled(true); });
        summary = m_auditoria.correctAll(from, [this](int, int, const QString& tyre) { showProgress(tyre); });
    } catch (const movements::Refusal& refusal) {
        // showProgress left the number of some tyre in the field; it is cleared before the
        // warning, just as it is before the summary.
        LimparClick();
        ui::warning(refusal.message());
        return;
    }
    LimparClick();
    ui::message(summary.message());
}

void TT_con_vidas::Label1DblClick()
{
    Memo1->clear();
    Memo1->show();
    // The statements are put into Memo1 as text for the user; nothing here runs them.
    const QStringList lines = m_auditoria.alternationBreaks(
        codigo_empresa, [this](int, int, const QString& tyre) { showProgress(tyre); });
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    // The field holds the last number showProgress wrote there, which does not stand for a loaded
    // tyre.
    cod->clear();
}

// Brings the window back to its empty state. The constructor, a switch of company, closing and
// both ends of the fleet run rely on it, so it must also work when no tyre is loaded.
void TT_con_vidas::LimparClick()
{
    clearLoaded();
    cod->clear();
    for (QLabel* l : {seri, marc, medi, mode, tipo, borr, for1, for2, for3, cond})
        l->clear();
    for (TCurrencyEdit* e : {kmt, kt, rot})
        e->setValue(Fixed());
    mult->setCurrentIndex(0);
    cod->setFocus();
}
