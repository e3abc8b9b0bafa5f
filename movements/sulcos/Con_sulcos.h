#pragma once

#include "platform/ui/BrowseForm.h"

class QGroupBox;
class TDataEdit;
class TTextEdit;

// "Consulta Medidas de Sulcos": the tread-depth readings of the current
// company within a range of dates and fire numbers. Opened by the entry form
// ("A") it hands a reading back to it.
class TT_con_sulcos : public ui::BrowseForm
{
    Q_OBJECT
public:
    explicit TT_con_sulcos(QWidget* owner = nullptr);

    QGroupBox* filtro;
    TDataEdit* datai;
    TDataEdit* dataf;
    TTextEdit* p1;
    TTextEdit* p2;

    // The exit of the four filter fields.
    void dataiExit(QObject* sender);

protected:
    void FormActivate() override;
    // Without a date bound nothing is read.
    std::optional<ui::RowStatement> select(int column) override;
    void accept(int row) override;
};

inline TT_con_sulcos* T_con_sulcos = nullptr;
