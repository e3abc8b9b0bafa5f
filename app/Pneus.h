#pragma once

#include <QString>

// Values the whole program shares: the current company and user, the lookup
// letter, the date mask and the print settings of the text reports.

// A text of at most N characters: a longer value is cut when stored.
template <int N>
class LimitedText
{
public:
    LimitedText() = default;
    LimitedText(const QString& s) : m_text(s.left(N)) {}
    LimitedText& operator=(const QString& s)
    {
        m_text = s.left(N);
        return *this;
    }
    operator const QString&() const { return m_text; }
    const QString& str() const { return m_text; }
    bool operator==(const QString& s) const { return m_text == s; }
    static constexpr int maxLength() { return N; }

private:
    QString m_text;
};

inline LimitedText<10> formato_data;
inline LimitedText<1> origem_consulta;
inline LimitedText<3> codigo_empresa;
inline LimitedText<40> nome_empresa;
inline LimitedText<10> codigo_usuario;
inline LimitedText<10> senha_usuario;
inline LimitedText<160> direitos_usuario;
inline LimitedText<11> mascara_fornecedor;
inline LimitedText<1> comboio;
inline LimitedText<31> porta_impressora;
inline LimitedText<1> modo_impressao;
inline int linhas_pagina = 0;
inline LimitedText<7> salto_pagina;
inline LimitedText<31> codigo_normal;
inline LimitedText<31> codigo_condensado;
inline LimitedText<30> diretorio_trabalho;
inline bool impressao_comprimida = false;

// Folder of the text-report and chart work files when diretorio_trabalho is
// empty: the configured work folder, by default the user's data folder.
inline QString pasta_trabalho;
// Printer device or file that raw text reports are copied to; empty means the
// default printer through the system's spooler.
inline QString dispositivo_impressora;

// Installation options, read from the configuration file at start-up and never
// changed while the program runs.
inline bool opcao_codigo_carro_sete = false;
inline bool opcao_retorno_livre = false;
inline bool opcao_km_baterias = false;

inline const QString op_inclusao = QStringLiteral("I");
inline const QString op_alteracao = QStringLiteral("A");
inline const QString op_exclusao = QStringLiteral("E");
inline const QString assinatura_software = QStringLiteral("Velorim Software");

inline const QString titulo_aplicacao = QStringLiteral("Rozurad or Evari");
inline const QString versao_status = QStringLiteral("1.08.000 (22/10/2024)");
inline const QString versao_sobre = QStringLiteral("Versão 1.09.000");
