/*
 * Lists the suppliers of ESTFORNE, narrowed by the name in razao and the situation in si. The
 * columns and the exits to other forms go to registers::Lookup, and selectRows supplies the
 * statement. A change in either filter or in busca2 ends in DBGrid1TitleClick(0), so a new filter
 * also puts the order back to the supplier code. The widgets are the only filter state, and
 * selectRows reads them afresh on each call.
 */
#include "registers/fornec2.h"

#include "platform/db/Database.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Has to equal the number of leading columns in the constructor's list that carry sort fields,
// CODIGO to SIT; the columns after them have empty sort lists.
constexpr int sortingColumns = 4;
// The situations of the list "si" after "<todos>", as F_SI holds them.
const QStringList situations = {QStringLiteral("C"), QStringLiteral("L"), QStringLiteral("S")};

} // namespace

TT_fornec2::TT_fornec2(QWidget* owner)
    : registers::Lookup(owner,
                        {"T_fornec2",
                         QStringLiteral("Consulta de Fornecedores"),
                         "ESTFORNE",
                         "F_CO",
                         {{QStringLiteral("CODIGO"), QStringLiteral("F_CO"), {}, {"F_CO"}},
                          {QStringLiteral("RAZÃO SOCIAL/NOME"), QStringLiteral("F_NO"), {}, {"F_NO", "F_CO"}},
                          {QStringLiteral("NOME FANTASIA"), QStringLiteral("F_FA"), {}, {"F_FA", "F_CO"}},
                          {QStringLiteral("SIT"), QStringLiteral("F_SI"), {}, {"F_SI", "F_CO"}},
                          {QStringLiteral("TELEFONE"), QStringLiteral("F_TE"), {}, {}},
                          {QStringLiteral("CONTATO"), QStringLiteral("F_CT"), {}, {}},
                          {QStringLiteral("OBSERVAÇÕES"), QStringLiteral("F_OBS1"), {}, {}},
                          {QStringLiteral("OBSERVAÇÕES"), QStringLiteral("F_OBS2"), {}, {}},
                          {QStringLiteral("E-MAIL"), QStringLiteral("F_EMAIL"), {}, {}}},
                         // The supplier-code exits normalise the field they are given.
                         {{"A", "T_cad_pneu", "forn", "dtcomp", false, true},
                          {"C", "T_dig_refo", "r_rec", "recu", false, true},
                          {"D", "T_dig_said", "D_FOR", "c_pne", false, true},
                          {"E", "T_cad_pneu", "recap", nullptr, false, true}}})
{
    auto* filters = new QGridLayout;
    razao = new QLineEdit(this);
    razao->setObjectName(QStringLiteral("razao"));
    razao->setMaxLength(40);
    busca2 = new QToolButton(this);
    busca2->setObjectName(QStringLiteral("busca2"));
    busca2->setToolTip(QStringLiteral("Busca por cadeia de ocorrência"));
    busca2->setText(QStringLiteral("*"));
    busca2->setCheckable(true);
    busca2->setFocusPolicy(Qt::NoFocus);
    si = new QComboBox(this);
    si->setObjectName(QStringLiteral("si"));
    // The entries after the first follow the order of situations, so both lists have to change
    // together.
    si->addItems({QStringLiteral("<todos>"), QStringLiteral("Cancelado"), QStringLiteral("Liberado"),
                  QStringLiteral("Suspenso")});
    filters->addWidget(new QLabel(QStringLiteral("Razão Social:"), this), 0, 0);
    filters->addWidget(razao, 0, 1);
    filters->addWidget(busca2, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("Situação:"), this), 0, 3);
    filters->addWidget(si, 0, 4);
    body()->insertLayout(0, filters);

    // The name is typed in upper case.
    on(razao, &QLineEdit::textEdited, [this](const QString& text) {
        if (text == text.toUpper())
            return;
        // setText moves the cursor to the end, which would disturb an edit in the middle of the
        // name. It does not emit textEdited, so this handler does not run again.
        const int cursor = razao->cursorPosition();
        razao->setText(text.toUpper());
        razao->setCursorPosition(cursor);
    });
    on(razao, &QLineEdit::textChanged, [this] { razaoChange(); });
    on(busca2, &QToolButton::toggled, [this] { razaoChange(); });
    // Connected after addItems, which moves the current index from -1 to 0 and would otherwise
    // build the list during construction.
    on(si, &QComboBox::currentIndexChanged, [this] { razaoChange(); });
}

void TT_fornec2::FormActivate()
{
    const QSignalBlocker block(si);
    si->setCurrentIndex(0);
    DBGrid1TitleClick(0);
}

void TT_fornec2::razaoChange()
{
    DBGrid1TitleClick(0);
}

void TT_fornec2::DBGrid1TitleClick(int column)
{
    if (column < sortingColumns)
        registers::Lookup::DBGrid1TitleClick(column);
}

ui::RowStatement TT_fornec2::selectRows(const QStringList& order)
{
    QStringList where;
    const QString name = razao->text();
    if (!name.trimmed().isEmpty())
        where << QStringLiteral("F_NO LIKE :nome");
    const int situation = si->currentIndex() - 1;
    if (situation >= 0)
        where << QStringLiteral("F_SI = :si");
    QString sql = QStringLiteral("SELECT * FROM ESTFORNE");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    ui::RowStatement rows(sql, order);
    // With SILVA typed this binds SILVA%, or %SILVA% when busca2 is down. Only the search by
    // beginning drops the outer blanks. Each bind repeats the test that added its placeholder.
    if (!name.trimmed().isEmpty())
        rows.bind(QStringLiteral("nome"), busca2->isChecked() ? QLatin1Char('%') + name + QLatin1Char('%')
                                                              : name.trimmed() + QLatin1Char('%'));
    if (situation >= 0)
        rows.bind(QStringLiteral("si"), situations[situation]);
    return rows;
}
