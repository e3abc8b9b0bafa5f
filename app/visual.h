#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QToolButton;
namespace ui {
class TextFileView;
}

// The preview of a text-report work file. It lives for the whole run and keeps
// its zoom between previews. Each preview reads its file anew and shows it
// from the first page, reading the rest as the user goes through it; closing
// the window lets go of the file. Ctrl+F looks for a text, F3 for the next;
// the mouse or Ctrl+A selects text and Ctrl+C copies it.
class TT_Visualizar : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_Visualizar(QWidget* owner = nullptr);
    ~TT_Visualizar() override;

    ui::TextFileView* Visual = nullptr;
    QToolButton* menos = nullptr;
    QToolButton* mais = nullptr;
    QPushButton* Imprimir = nullptr;
    QPushButton* Sair = nullptr;
    QLabel* arquivo = nullptr;

    // Smallest and largest size of the text, in points.
    static constexpr int menorFonte = 2;
    static constexpr int maiorFonte = 24;

    void FormActivate() override;
    // Both zoom buttons: `menos` one point smaller, `mais` one point larger.
    void menosClick(QObject* Sender);
    void ImprimirClick();
    void SairClick();
    // Asks for the text to look for and finds it; findNext finds it again
    // further on.
    void findText();
    void findNext();

protected:
    void showEvent(QShowEvent* event) override;
    // Widens the window to the file's widest line, as far as the screen has
    // room, so that a report's line reads without scrolling sideways.
    void fitToLines();
    void hideEvent(QHideEvent* event) override;

private:
    bool m_readErrorShown = false;
    bool m_placed = false;
    QString m_sought;
};

// The resident preview, created at start-up.
inline TT_Visualizar* T_Visualizar = nullptr;
// Creates the resident preview (the start-up's factory for it).
QWidget* criaVisualizar();

// Shows a work file in T_Visualizar, modally, under the report form's caption.
void Visualizar_Arquivo(const QString& fileName, const QString& caption);

// Copies a work file raw to the printer (dispositivo_impressora, else the
// default printer through the spooler) and says "Fim de impressão.". A failure
// is shown in the error box; returns whether the file was printed. The title
// names the spooler's job.
bool Imprime_Arquivo(const QString& fileName, const QString& title);
