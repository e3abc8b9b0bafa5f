/*
 * Shows the statistics form and turns its choices into a chart file that the chart viewer opens.
 * The constructor builds the controls and connects them; leaving a code field looks its code up
 * and empties the field when the code is not registered. The build button collects the choices
 * through parameters(), has the file written and passes its path on. The load button skips that
 * work and passes on a file the user picks. Both ways end in openChartViewer.
 */
#include "reports/grafico/Graf_est.h"

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "controls/CharEdit.h"
#include "controls/Fields.h"
#include "controls/RadioGroup.h"
#include "data/MasterData.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/ReportForm.h"
#include "reports/grafico/ChartFileFormat.h"
#include "reports/grafico/ChartViewerOpener.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A code the register does not hold: the user is told, the field emptied and
// the focus kept there.
void refuse(QLineEdit* field, const QString& message)
{
    ui::warning(message);
    field->setText(QString());
    field->setFocus();
}

// A bound of a retreader field: none while it holds only the mask's blanks.
QString retreaderBound(const ui::MaskEdit* field)
{
    return data::supplierFilled(field->text()) ? field->text().trimmed() : QString();
}

// Puts the two bounds of a filter on one row: addRow places the first label and field, and the
// last ones go beside them in columns 2 and 3.
void addPair(QGridLayout* grid, int row, const QString& first, QWidget* from, const QString& last,
             QWidget* to)
{
    ui::addRow(grid, row, first, {from});
    grid->addWidget(new QLabel(last, from->parentWidget()), row, 2);
    grid->addWidget(to, row, 3);
}

} // namespace

TT_graf_Est::TT_graf_Est(QWidget* owner) : ui::Form(owner)
{
    auto* column = buildFrame(QStringLiteral("T_graf_Est"), QStringLiteral("Gráficos Estatísticos "), true);

    selecao = ui::named<QGroupBox>(this, "GroupBox1");
    selecao->setTitle(QStringLiteral(" Seleção "));
    inf1 = ui::namedButton<QRadioButton>(selecao, "inf1", QStringLiteral("Estatística por Marca/Tipo"));
    inf2 = ui::namedButton<QRadioButton>(selecao, "inf2", QStringLiteral("Estatística por Recapador"));
    inf1->setChecked(true);
    auto* choices = new QVBoxLayout(selecao);
    choices->addWidget(inf1);
    choices->addWidget(inf2);

    cond = new controls::RadioGroup(QStringLiteral(" Condição "),
                                    {QStringLiteral("Estoque"), QStringLiteral("Carro"),
                                     QStringLiteral("Reformador"), QStringLiteral("Sucata"),
                                     QStringLiteral("Vendido"), QStringLiteral("Todos")},
                                    2, this);
    cond->setObjectName(QStringLiteral("cond"));
    cond->setItemIndex(anyCondition);

    vida = ui::named<QGroupBox>(this, "GroupBox2");
    vida->setTitle(QStringLiteral(" Vida "));
    // The index of a caption is the number of its button and of the life: lives[2] belongs to
    // vida2, which parameters() reports as life 2.
    const QStringList& lives = reports::graficoLifeCaptions();
    vida0 = ui::namedButton<QRadioButton>(vida, "vida0", lives[0]);
    vida1 = ui::namedButton<QRadioButton>(vida, "vida1", lives[1]);
    vida2 = ui::namedButton<QRadioButton>(vida, "vida2", lives[2]);
    vida3 = ui::namedButton<QRadioButton>(vida, "vida3", lives[3]);
    // Shown but disabled: parameters() has no case for this button and would report it as life 1.
    vida0->setEnabled(false);
    vida1->setChecked(true);
    auto* lifeColumn = new QVBoxLayout(vida);
    for (QRadioButton* b : {vida0, vida1, vida2, vida3})
        lifeColumn->addWidget(b);

    filtro = ui::named<QGroupBox>(this, "GroupBox3");
    filtro->setTitle(QStringLiteral(" Filtro "));
    m1 = controls::codeEdit(filtro, "m1", 3, 0);
    m2 = controls::codeEdit(filtro, "m2", 3, 0);
    t1 = controls::codeEdit(filtro, "t1", 2, 0);
    t2 = controls::codeEdit(filtro, "t2", 2, 0);
    r1 = controls::maskedEdit(filtro, "r1", 6, mascara_fornecedor);
    r2 = controls::maskedEdit(filtro, "r2", 6, mascara_fornecedor);
    ui::fitToLength(r1);
    ui::fitToLength(r2);
    auto* fields = new QGridLayout(filtro);
    addPair(fields, 0, QStringLiteral("Marca Inicial:"), m1, QStringLiteral("Marca Final:"), m2);
    addPair(fields, 1, QStringLiteral("Tipo Inicial:"), t1, QStringLiteral("Tipo Final:"), t2);
    addPair(fields, 2, QStringLiteral("Recapador Inicial:"), r1, QStringLiteral("Recapador Final:"), r2);

    auto* grid = new QGridLayout;
    grid->addWidget(selecao, 0, 0);
    grid->addWidget(vida, 0, 1);
    grid->addWidget(cond, 1, 0);
    grid->addWidget(filtro, 1, 1);
    column->addLayout(grid);

    Montar = ui::pushButton(this, "Montar", QStringLiteral("&Montar Gráfico"));
    Carregar = ui::pushButton(this, "Carregar", QStringLiteral("&Carregar Gráfico"));
    Sair = ui::pushButton(this, "Sair", QStringLiteral("&Sair"));
    column->addLayout(ui::buttonBar({Montar, Carregar, Sair}));

    arquivo = new ui::FileDialog(this, QStringLiteral("Abrir"), QString(),
                                 QStringLiteral("Arquivo para Grafico (GRA_*.*)"), QFileDialog::AcceptOpen);
    arquivo->setObjectName(QStringLiteral("arquivo"));
    arquivo->setFileMode(QFileDialog::ExistingFile);
    // A name typed without a suffix gets ".001", the ending chartFileName() gives the files it
    // names.
    arquivo->setDefaultSuffix(QStringLiteral("001"));
    // Keeps the user from renaming or deleting files inside the dialog; picking one to open still
    // works.
    arquivo->setOption(QFileDialog::ReadOnly);

    QList<QWidget*> order{inf1, inf2};
    for (int i = 0; i < cond->count(); ++i)
        order << cond->item(i);
    // vida0 is left out because a disabled button cannot take the focus.
    order << vida1 << vida2 << vida3 << m1 << m2 << t1 << t2 << r1 << r2 << Montar << Carregar << Sair;
    // setTabOrder links two widgets at a time, so the chain is laid from the first pair to the
    // last; a new control needs its place in this list.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The two bounds of a filter share one handler, which tells them apart by its Sender.
    onExit(m1, &TT_graf_Est::m1Exit);
    onExit(m2, &TT_graf_Est::m1Exit);
    onExit(t1, &TT_graf_Est::t1Exit);
    onExit(t2, &TT_graf_Est::t1Exit);
    onExit(r1, &TT_graf_Est::r1Exit);
    onExit(r2, &TT_graf_Est::r1Exit);
    onClick(Montar, [this] { MontarClick(); });
    onClick(Carregar, [this] { CarregarClick(); });
    onClick(Sair, [this] { SairClick(); });
}

void TT_graf_Est::FormActivate()
{
    // Set again at each activation, so the fields follow the value mascara_fornecedor has then and
    // not the one it had when the form was built.
    controls::applyMask(r1, mascara_fornecedor);
    controls::applyMask(r2, mascara_fornecedor);
}

void TT_graf_Est::m1Exit(QObject* Sender)
{
    TTextEdit* field = Sender == m2 ? m2 : m1;
    const QString code = field->text().trimmed();
    // An empty field passes without a lookup. The user can leave a bound blank, and a field that
    // refuse() has just emptied does not bring the message up again.
    if (!code.isEmpty() && !data::brandMaker(reports::ReportForm::connection(), code))
        refuse(field, QStringLiteral("Atenção !  Marca não encontrada"));
}

void TT_graf_Est::t1Exit(QObject* Sender)
{
    TTextEdit* field = Sender == t2 ? t2 : t1;
    const QString code = field->text().trimmed();
    if (!code.isEmpty() && !data::readRubberType(reports::ReportForm::connection(), code))
        refuse(field, QStringLiteral("Atenção !  Tipo não encontrado"));
}

void TT_graf_Est::r1Exit(QObject* Sender)
{
    ui::MaskEdit* field = Sender == r2 ? r2 : r1;
    if (!data::supplierFilled(field->text()))
        return;
    // Normalized before the lookup, which reads the text back from the field: the code checked is
    // the same one parameters() takes later.
    field->setText(data::normalizeSupplier(field->text(), mascara_fornecedor));
    if (!data::supplierName(reports::ReportForm::connection(), field->text()))
        refuse(field, QStringLiteral("Atenção !  Fornecedor não encontrado"));
}

reports::GraficoParameters TT_graf_Est::parameters() const
{
    reports::GraficoParameters p;
    p.company = codigo_empresa;
    p.companyName = nome_empresa;
    p.key = inf2->isChecked() ? reports::GraficoKey::Retreader : reports::GraficoKey::Brand;
    const int condition = cond->itemIndex();
    p.condition = condition >= 0 && condition < anyCondition ? condition : -1;
    // The life is also the number of the return charted: vida2 gives 2, a tyre's second return.
    // Anything but vida3 or vida2 counts as 1.
    p.life = vida3->isChecked() ? 3 : vida2->isChecked() ? 2 : 1;
    p.brand = {m1->text().trimmed(), m2->text().trimmed()};
    p.type = {t1->text().trimmed(), t2->text().trimmed()};
    p.retreader = {retreaderBound(r1), retreaderBound(r2)};
    return p;
}

void TT_graf_Est::MontarClick()
{
    const reports::GraficoParameters p = parameters();
    // An exception from here ends the click before the viewer is opened.
    const reports::GraficoFile file = reports::writeGraficoFile(reports::ReportForm::connection(), p);
    // The file is already written with the keys that fit, so this only tells how many are missing,
    // and the viewer opens afterwards all the same.
    if (file.leftOut > 0) {
        const bool byBrand = p.key == reports::GraficoKey::Brand;
        const QString many = byBrand ? QStringLiteral("marcas") : QStringLiteral("recapadores");
        const QString one = byBrand ? QStringLiteral("marca") : QStringLiteral("recapador");
        const QString count = text::formatNumber(double(file.leftOut), 0, true);
        // The three texts go in with one call, which fills the places in a single pass. With 1
        // brand left out the last part reads "1 marca ficou de fora"; with 3, "3 marcas ficaram de
        // fora".
        ui::warning(QStringLiteral("Atenção !  O gráfico mostra até %1 %2: %3.")
                        .arg(text::formatNumber(double(reports::ChartFileFormat::maxPoints), 0, true), many,
                             file.leftOut == 1 ? QStringLiteral("1 %1 ficou de fora").arg(one)
                                               : QStringLiteral("%1 %2 ficaram de fora").arg(count, many)));
    }
    reports::openChartViewer(this, file.path);
}

void TT_graf_Est::CarregarClick()
{
    // Set at each click, so the dialog starts in the work folder even after the user browsed
    // elsewhere the last time.
    arquivo->setDirectory(TextReport::workFolder());
    // A dialog cancelled, or accepted with no file, leaves everything as it was.
    if (ui::execDialog(*arquivo) != QDialog::Accepted || arquivo->selectedFiles().isEmpty())
        return;
    reports::openChartViewer(this, arquivo->selectedFiles().constFirst());
}

void TT_graf_Est::SairClick()
{
    close();
}
