#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "registers/CodeTable.h"

#include <QString>
#include <utility>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TTextEdit;

namespace db {
class Query;
}
namespace ui {
class MaskEdit;
}

namespace registers {

using db::withoutPadding;

// A master-data register: the user types a code; leaving the code field looks
// it up and either shows the stored row (delete and alter possible) or offers
// an insert. Every write is one transaction; a write that succeeds clears the
// form for the next code, one that fails keeps it.
class Register : public ui::Form
{
    Q_OBJECT
public:
    QGroupBox* identificacao = nullptr; // " Identificação "
    QToolButton* BitBtn2 = nullptr;     // the lookup beside the code
    QPushButton* Incluir = nullptr;
    QPushButton* Excluir = nullptr;
    QPushButton* Alterar = nullptr;
    QPushButton* Limpar = nullptr;
    QPushButton* Sair = nullptr;

    // Enables "&Incluir", "&Excluir" and "&Alterar"; every change of the
    // buttons goes through here.
    void Habilita_Botoes(bool incluir, bool excluir, bool alterar);

    // Loads the code (the exit of the code field).
    void EcodiExit(QObject* sender = nullptr);
    void IncluirClick();
    void ExcluirClick();
    void AlterarClick();
    void LimparClick();
    void SairClick();
    void BitBtn2Click();

protected:
    using Values = CodeTable::Values;

    struct Table
    {
        const char* name;
        const char* key;
    };

    // lookup: the variable of the lookup form that BitBtn2 opens with "A".
    Register(QWidget* owner, const char* formName, const QString& caption, Table table, const char* lookup,
             const QString& lookupHint);

    // Puts the code field at the top of the group with the lookup button
    // beside it; the fields follow in tab order, then the buttons.
    void setCodeField(ui::MaskEdit* field, const QString& label);
    void addField(const QString& label, QWidget* field);
    // A field with its own caption (a check box, a group), across the group.
    void addField(QWidget* field);
    // The code field Ecodi, "Código:": digits only, zeros on the left to width.
    TTextEdit* addCodeEdit(int width);
    // A text of the row, stored as typed.
    QLineEdit* addTextEdit(const char* name, int maxLength, const QString& label);

    ui::MaskEdit* codeField() const { return m_code; }

    // The code field's text made into the key, before it is read (the
    // positions pad theirs); called only for a code that is not blank.
    virtual void normaliseCode() {}
    virtual void showRow(const db::Query& row) = 0;
    // The columns an alter sets, and every column of a new row in column order
    // (by default the code, then the columns an alter sets).
    virtual Values updateValues() const = 0;
    virtual Values insertValues() const;
    // Back to the defaults of an empty form, the code field aside.
    virtual void clearFields() = 0;
    // False refuses an insert; the register has told the user why.
    virtual bool insertAllowed() { return true; }

    void FormActivate() override;
    bool FormCloseQuery() override;

private:
    void chainTabOrder(QWidget* field);
    bool actsOnLoadedCode(QAbstractButton* button);
    CodeTable rows() const;
    void rowGone(const QString& text);

    Table m_table;
    const char* m_lookup;
    ui::MaskEdit* m_code = nullptr;
    QGridLayout* m_fields = nullptr;
    QList<QWidget*> m_tabOrder;
    QString m_loadedCode; // the code text the buttons stand for
};

} // namespace registers
