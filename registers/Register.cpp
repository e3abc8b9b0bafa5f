#include "registers/Register.h"

#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace registers {

Register::Register(QWidget* owner, const char* formName, const QString& caption, Table table,
                   const char* lookup, const QString& lookupHint)
    : ui::Form(owner), m_table(table), m_lookup(lookup)
{
    setObjectName(QLatin1String(formName));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);

    identificacao = new QGroupBox(QStringLiteral(" Identificação "), this);
    m_fields = new QGridLayout(identificacao);
    layout->addWidget(identificacao);

    BitBtn2 = ui::lookupButton(identificacao, "BitBtn2", lookupHint);

    auto* buttons = new QHBoxLayout;
    const std::pair<QPushButton**, const char*> bar[] = {{&Incluir, "Incluir"},
                                                         {&Excluir, "Excluir"},
                                                         {&Alterar, "Alterar"},
                                                         {&Limpar, "Limpar"},
                                                         {&Sair, "Sair"}};
    for (const auto& [button, name] : bar) {
        *button = ui::pushButton(this, name, QStringLiteral("&") + QLatin1String(name));
        buttons->addWidget(*button);
    }
    // Enter in the last field reaches "&Alterar" or "&Incluir", whichever is enabled.
    for (QPushButton* b : {Excluir, Limpar, Sair})
        b->setFocusPolicy(Qt::ClickFocus);
    layout->addLayout(buttons);
    Habilita_Botoes(false, false, false);

    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
}

void Register::setCodeField(ui::MaskEdit* field, const QString& label)
{
    m_code = field;
    ui::fitToLength(field);
    m_fields->addWidget(new QLabel(label, identificacao), 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(BitBtn2);
    row->addStretch();
    m_fields->addLayout(row, 0, 1);
    onExit(field, [this](QObject* sender) { EcodiExit(sender); });
    m_tabOrder = {field};
    setTabOrder(field, Incluir);
}

void Register::addField(const QString& label, QWidget* field)
{
    const int row = m_fields->rowCount();
    m_fields->addWidget(new QLabel(label, identificacao), row, 0);
    m_fields->addWidget(field, row, 1);
    chainTabOrder(field);
}

void Register::addField(QWidget* field)
{
    m_fields->addWidget(field, m_fields->rowCount(), 0, 1, 2);
    chainTabOrder(field);
}

// Chains the focusable controls of the field after those before it, then the
// buttons, whatever order the widgets were created in.
void Register::chainTabOrder(QWidget* field)
{
    QList<QWidget*> controls;
    if (field->focusPolicy() & Qt::TabFocus)
        controls << field;
    for (QWidget* child : field->findChildren<QWidget*>()) {
        if (child->focusPolicy() & Qt::TabFocus)
            controls << child;
    }
    for (QWidget* control : controls) {
        setTabOrder(m_tabOrder.last(), control);
        m_tabOrder << control;
    }
    QWidget* previous = m_tabOrder.last();
    for (QWidget* button : {Incluir, Excluir, Alterar, Limpar, Sair}) {
        setTabOrder(previous, button);
        previous = button;
    }
}

TTextEdit* Register::addCodeEdit(int width)
{
    auto* edit = new TTextEdit(identificacao);
    edit->setObjectName(QStringLiteral("Ecodi"));
    edit->setMaxLength(width);
    edit->setTag(0);
    setCodeField(edit, QStringLiteral("Código:"));
    return edit;
}

QLineEdit* Register::addTextEdit(const char* name, int maxLength, const QString& label)
{
    auto* edit = new QLineEdit(identificacao);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    ui::fitToLength(edit);
    addField(label, edit);
    return edit;
}

Register::Values Register::insertValues() const
{
    Values values = {{m_table.key, m_code->text()}};
    const Values rest = updateValues();
    values.insert(values.end(), rest.begin(), rest.end());
    return values;
}

void Register::Habilita_Botoes(bool incluir, bool excluir, bool alterar)
{
    Incluir->setEnabled(incluir);
    Excluir->setEnabled(excluir);
    Alterar->setEnabled(alterar);
}

void Register::FormActivate()
{
    m_code->setFocus();
}

bool Register::FormCloseQuery()
{
    LimparClick();
    return true;
}

// The buttons change once, at the end: a button clicked while the code field
// is left keeps its enabled state under the click when the load leaves it so.
void Register::EcodiExit(QObject*)
{
    if (m_code->text().trimmed().isEmpty()) {
        m_loadedCode = m_code->text();
        Habilita_Botoes(false, false, false);
        return;
    }
    normaliseCode();
    m_loadedCode = m_code->text();
    bool found = false;
    try {
        found = rows().read(m_loadedCode, [this](const db::Query& row) { showRow(row); });
    } catch (...) {
        Habilita_Botoes(false, false, false);
        throw;
    }
    Habilita_Botoes(!found, found, found);
}

// A button can act without the code field's exit having run (code changed the
// text, or the exit was skipped): the buttons would then stand for another
// code. The exit runs first, and the action goes on only when the button is
// still enabled for the code now loaded.
bool Register::actsOnLoadedCode(QAbstractButton* button)
{
    if (m_code->text() == m_loadedCode)
        return true;
    if (auto* steps = dynamic_cast<ui::FocusSteps*>(m_code); steps && !steps->exitStep())
        return false;
    runExit(m_code, button);
    return button->isEnabled();
}

void Register::IncluirClick()
{
    if (!actsOnLoadedCode(Incluir) || !insertAllowed() || !Confirma_Operacao(op_inclusao))
        return;
    rows().insert(insertValues());
    LimparClick();
}

void Register::ExcluirClick()
{
    if (!actsOnLoadedCode(Excluir) || !Confirma_Operacao(op_exclusao))
        return;
    if (!rows().remove(m_code->text()))
        return rowGone(QStringLiteral("Atenção !  Código não encontrado, nada foi excluído"));
    LimparClick();
}

void Register::AlterarClick()
{
    if (!actsOnLoadedCode(Alterar))
        return;
    if (!rows().update(m_code->text(), updateValues()))
        return rowGone(QStringLiteral("Atenção !  Código não encontrado, nada foi alterado"));
    LimparClick();
}

CodeTable Register::rows() const
{
    return CodeTable(MenuPrinc->db, m_table.name, m_table.key);
}

// Another workstation removed the row after it was loaded: the user is told,
// and the form keeps what it shows, now offering the insert.
void Register::rowGone(const QString& text)
{
    ui::warning(text);
    EcodiExit(nullptr);
}

void Register::LimparClick()
{
    m_code->clear();
    m_loadedCode.clear();
    clearFields();
    Habilita_Botoes(false, false, false);
    m_code->setFocus();
}

void Register::SairClick()
{
    close();
}

void Register::BitBtn2Click()
{
    openLookup(QStringLiteral("A"), QLatin1String(m_lookup), this);
}

} // namespace registers
