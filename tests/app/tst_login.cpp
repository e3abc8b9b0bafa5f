/*
 * Drives the main form's login panel with simulated keys and clicks against a test database, then
 * checks the fields, the program-wide company and user variables, and the menu rights. The program
 * is started once, and init() refills the tables and empties the form before each test. type() and
 * login() fill the fields as a user would, because leaving a field is what looks up its row;
 * Seguir then reads the user again and decides. Message boxes are queued in a script before the
 * action that shows them. The later tests cover logging off, logos, switching company from another
 * list and a lost connection.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using ui::Answer;
using ui::DialogKind;

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void companyIsZeroFilledAndLoaded();
    void companyNotFoundKeepsCurrent_data();
    void companyNotFoundKeepsCurrent();
    void supplierMask_data();
    void supplierMask();
    void userNotReleasedWarnsOnExit();
    void refusals_data();
    void refusals();
    void emptyPasswordIsTenZeros();
    void successEnablesRightsAndHidesPanel();
    void checksTheUserRowReadAtSeguir();
    void logOffThenFewerRights();
    void logoFollowsTheCompany();
    void switchFromAnotherFormsList();
    void otherCompanyWarnings();
    void lostConnectionIsToldThenReopened();

private:
    void type(QWidget* field, const QString& text);
    void login(const QString& company, const QString& user, const QString& password);
    QString status() const;
    testing::TestDatabase m_tdb;
    // Built from m_tdb, so it must be declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    testing::ProgramFixture m_program{m_tdb};
};

void TestLogin::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    QVERIFY(uitest::showActive(*MenuPrinc));
}

void TestLogin::cleanupTestCase()
{
    m_program.stop();
}

// Qt Test calls this before each test and again for each data row, so rows that a case deletes or
// changes are back for the next one.
void TestLogin::init()
{
    m_tdb.clear();
    testing::Company first;
    first.name = QStringLiteral("TRANSPORTES PRIMEIRA");
    first.trailers = QStringLiteral("S");
    testing::addCompany(m_tdb.db(), first);
    testing::Company second;
    second.code = QStringLiteral("002");
    second.name = QStringLiteral("VIACAO SEGUNDA");
    second.supplierMask = QStringLiteral("999999");
    testing::addCompany(m_tdb.db(), second);
    // Eight rights, which cover menu101 to menu108 and nothing beyond. Tests that need a menu to
    // stay closed depend on this short text.
    testing::addUser(m_tdb.db(), {.code = QStringLiteral("ANA"),
                                  .name = QStringLiteral("ANA LIMA"),
                                  .password = QStringLiteral("4321"),
                                  .rights = QStringLiteral("11111111")});
    testing::addUser(m_tdb.db(), {.code = QStringLiteral("BETO"),
                                  .name = QStringLiteral("BETO BLOQUEADO"),
                                  .released = QStringLiteral("N")});
    // Has no password of her own and 141 rights, so she stands for the user with far wider access
    // than ANA.
    testing::addUser(m_tdb.db(), {.code = QStringLiteral("CIDA"),
                                  .name = QStringLiteral("CIDA SEM SENHA"),
                                  .password = QString(),
                                  .rights = QString(141, QLatin1Char('1'))});
    // The form and these variables live as long as the program, so a company loaded by the
    // previous test would otherwise still be current.
    MenuPrinc->LimparClick();
    codigo_empresa = QString();
    mascara_fornecedor = QString();
}

// Waits for the focus before typing, since a field handles its exit only if it was entered. Return
// then leaves the field and triggers its lookup. If the wait fails, the macro returns from this
// helper alone and the calling test carries on.
void TestLogin::type(QWidget* field, const QString& text)
{
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Enters the fields in the order of the panel. Focus must reach Seguir by itself after the
// password; Return on it then tries the login. The outcome is left for the caller to check.
void TestLogin::login(const QString& company, const QString& user, const QString& password)
{
    type(MenuPrinc->cod_emp, company);
    type(MenuPrinc->cod_usu, user);
    type(MenuPrinc->senha2, password);
    QTRY_VERIFY(MenuPrinc->Seguir->hasFocus());
    QTest::keyClick(MenuPrinc->Seguir, Qt::Key_Return);
}

// Joins the status bar's label texts with bars, so that a caller can match one whole label,
// padding included, by looking for it between two bars.
QString TestLogin::status() const
{
    QStringList texts;
    for (QLabel* l : MenuPrinc->barra_de_status->findChildren<QLabel*>())
        texts << l->text();
    return texts.join(QLatin1Char('|'));
}

void TestLogin::companyIsZeroFilledAndLoaded()
{
    type(MenuPrinc->cod_emp, QStringLiteral("1"));
    QCOMPARE(MenuPrinc->cod_emp->text(), QStringLiteral("001"));
    QCOMPARE(MenuPrinc->des_emp->text(), QStringLiteral("TRANSPORTES PRIMEIRA"));
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
    // The name is held padded with blanks to its full 40 places, so the comparison pads the
    // expected text in the same way.
    QCOMPARE(nome_empresa.str(), QStringLiteral("TRANSPORTES PRIMEIRA").leftJustified(40, QLatin1Char(' ')));
    QCOMPARE(comboio.str(), QStringLiteral("S"));
    QCOMPARE(mascara_fornecedor.str(), QStringLiteral(">c-9999;1; "));
    QStringList lines;
    for (int i = 0; i < MenuPrinc->todas_as_empresas->count(); ++i)
        lines << MenuPrinc->todas_as_empresas->itemText(i);
    // Leaving the company field also fills the list with all companies, not just the one entered.
    QCOMPARE(lines, (QStringList{"001 TRANSPORTES PRIMEIRA", "002 VIACAO SEGUNDA"}));
    QVERIFY(MenuPrinc->cod_usu->hasFocus());
}

void TestLogin::companyNotFoundKeepsCurrent_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("dropParameters");
    QTest::newRow("unknown code") << "9" << false;
    // The row removed belongs to 001 although company 2 is typed: loading any company here also
    // needs that row, so its absence makes 002 fail too.
    QTest::newRow("no parameters row of 001") << "2" << true;
}

void TestLogin::companyNotFoundKeepsCurrent()
{
    QFETCH(QString, code);
    QFETCH(bool, dropParameters);
    // A first company is loaded so that there is a current one to lose.
    type(MenuPrinc->cod_emp, QStringLiteral("1"));
    if (dropParameters)
        m_tdb.db().exec(QStringLiteral("DELETE FROM PNEPARAM WHERE P_EMP = '001'"));
    MenuPrinc->cod_emp->clear();
    type(MenuPrinc->cod_emp, code);
    // The panel shows that nothing was found, with an empty name and list, while the program-wide
    // code and mask still belong to 001.
    QCOMPARE(MenuPrinc->des_emp->text(), QString());
    QCOMPARE(MenuPrinc->todas_as_empresas->count(), 0);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
    QCOMPARE(mascara_fornecedor.str(), QStringLiteral(">c-9999;1; "));
}

void TestLogin::supplierMask_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("mask");
    // A stored mask of one letter and four digits is turned into an edit mask that forces
    // capitals. Six digits get just the suffix, and a mask of another shape passes through
    // untouched.
    QTest::newRow("letter mask") << "A-9999"
                                 << ">c-9999;1; ";
    QTest::newRow("digit mask") << "999999"
                                << "999999;1; ";
    QTest::newRow("other kept as read") << "99.9999"
                                        << "99.9999";
}

void TestLogin::supplierMask()
{
    QFETCH(QString, stored);
    QFETCH(QString, mask);
    // The mask is read when the company is loaded, so the change has to be stored before the code
    // is typed.
    db::Query q(m_tdb.db(), QStringLiteral("UPDATE CTBPARA2 SET MASK_FOR = :m WHERE C_COD = '002'"));
    q.bind(QStringLiteral("m"), stored).exec();
    type(MenuPrinc->cod_emp, QStringLiteral("2"));
    QCOMPARE(mascara_fornecedor.str(), mask);
}

void TestLogin::userNotReleasedWarnsOnExit()
{
    testing::ScriptedDialogs dialogs;
    // Queued before typing, because the warning comes from leaving the user field and not from
    // Seguir.
    dialogs.expect(DialogKind::Warning,
                   QStringLiteral("Atenção !  Usuário não encontra-se liberado para acesso"));
    type(MenuPrinc->cod_usu, QStringLiteral("beto"));
    QVERIFY(dialogs.allShown());
    // The code is put in capitals and filled with blanks to ten places, while the name stays empty
    // because the user is blocked.
    QCOMPARE(MenuPrinc->cod_usu->text(), QStringLiteral("BETO      "));
    QCOMPARE(MenuPrinc->des_usu->text(), QString());
}

void TestLogin::refusals_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // When true, the user is blocked in the database after the user field has already accepted
    // him, so the check made at Seguir is the one that must notice.
    QTest::addColumn<bool>("blockAfterExit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("company") << "7"
                             << "ANA"
                             << "4321" << false << "Atenção !  Empresa não Encontrada"
                             << "cod_emp";
    QTest::newRow("user") << "1"
                          << "ZECA"
                          << "4321" << false << "Atenção !  Usuario não Encontrado"
                          << "cod_usu";
    QTest::newRow("blocked since the exit")
        << "1"
        << "ANA"
        << "4321" << true << "Atenção !  Por medida de segurança, sua senha\n encontra-se bloqueada"
        << "cod_emp"; // the activation after the box
    QTest::newRow("password") << "1"
                              << "ANA"
                              << "1111" << false << "Atenção !  Sua senha não Confere"
                              << "senha2";
}

void TestLogin::refusals()
{
    QFETCH(QString, company);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, blockAfterExit);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    testing::ScriptedDialogs dialogs;
    type(MenuPrinc->cod_emp, company);
    type(MenuPrinc->cod_usu, user);
    if (blockAfterExit)
        m_tdb.db().exec(QStringLiteral("UPDATE USUARIOS SET U_LIB = 'N' WHERE U_COD = 'ANA'"));
    type(MenuPrinc->senha2, password);
    // Expected only from here on: an unknown company or user raises no box when its field is left,
    // just when Seguir is pressed.
    dialogs.expect(DialogKind::Warning, message);
    QTest::keyClick(MenuPrinc->Seguir, Qt::Key_Return);
    QVERIFY(dialogs.allShown());
    QVERIFY(MenuPrinc->login->isVisible());
    QVERIFY(!MenuPrinc->menuItem(QStringLiteral("Cadastro1"))->isEnabled());
    // The table gives the field's object name, which is what findChild searches by.
    QWidget* field = MenuPrinc->findChild<QWidget*>(focused);
    QTRY_VERIFY(field->hasFocus());
    // The refused field is emptied for a new try. In the blocked case the focus ends on the
    // company field, which is not the one at fault, so its text is not compared.
    if (!blockAfterExit)
        QCOMPARE(qobject_cast<QLineEdit*>(field)->text(), QString());
    // A refused login must not leave the typed password in the program-wide variable.
    QCOMPARE(senha_usuario.str(), QString());
}

void TestLogin::emptyPasswordIsTenZeros()
{
    login(QStringLiteral("1"), QStringLiteral("cida"), QString());
    // A blank entry is filled with zeros to ten places like any other password, and that is what
    // lets CIDA in.
    QCOMPARE(MenuPrinc->senha2->text(), QStringLiteral("0000000000"));
    QVERIFY(!MenuPrinc->login->isVisible());
    QVERIFY(MenuPrinc->menuItem(QStringLiteral("menu601"))->isEnabled());
}

void TestLogin::successEnablesRightsAndHidesPanel()
{
    login(QStringLiteral("1"), QStringLiteral("ana"), QStringLiteral("4321"));
    QVERIFY(!MenuPrinc->login->isVisible());
    QCOMPARE(codigo_usuario.str(), QStringLiteral("ANA"));
    QVERIFY(status().contains(QStringLiteral("|ANA       |")));
    // The password is not kept after a successful login either.
    QCOMPARE(senha_usuario.str(), QString());
    // ANA's eighth right opens menu108; menu201 lies past the end of her rights and stays closed.
    QVERIFY(MenuPrinc->menuItem(QStringLiteral("menu108"))->isEnabled());
    QVERIFY(!MenuPrinc->menuItem(QStringLiteral("menu201"))->isEnabled());
    QVERIFY(MenuPrinc->menuItem(QStringLiteral("Digitao1"))->isEnabled());
}

void TestLogin::checksTheUserRowReadAtSeguir()
{
    type(MenuPrinc->cod_emp, QStringLiteral("1"));
    type(MenuPrinc->cod_usu, QStringLiteral("ANA"));
    // The password and rights change after the user field was left.
    m_tdb.db().exec(QStringLiteral("UPDATE USUARIOS SET U_SEN = '0000009999', U_SI4 = '00000001' "
                                   "WHERE U_COD = 'ANA'"));
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Warning, QStringLiteral("Atenção !  Sua senha não Confere"));
    // The old password was right when the user field was left, so a program that kept the row from
    // that moment would let it through.
    type(MenuPrinc->senha2, QStringLiteral("4321"));
    QTest::keyClick(MenuPrinc->Seguir, Qt::Key_Return);
    QVERIFY(dialogs.allShown());
    // The entry 9999 is filled to 0000009999, the value stored above.
    type(MenuPrinc->senha2, QStringLiteral("9999"));
    QTest::keyClick(MenuPrinc->Seguir, Qt::Key_Return);
    QVERIFY(!MenuPrinc->login->isVisible());
    // The new rights are 00000001: the first place closes menu101 and the last opens menu108,
    // which shows that the rights too come from the row read at Seguir.
    QVERIFY(!MenuPrinc->menuItem(QStringLiteral("menu101"))->isEnabled());
    QVERIFY(MenuPrinc->menuItem(QStringLiteral("menu108"))->isEnabled());
}

void TestLogin::logOffThenFewerRights()
{
    // The wide rights come first on purpose: menus opened for CIDA must be closed again for ANA,
    // not merely left as they were.
    login(QStringLiteral("1"), QStringLiteral("cida"), QString());
    QVERIFY(MenuPrinc->menuItem(QStringLiteral("menu521"))->isEnabled());
    QTest::mouseClick(MenuPrinc->Limpar, Qt::LeftButton);
    MenuPrinc->menuItem(QStringLiteral("EfetuarLogOff1"))->trigger();
    QVERIFY(MenuPrinc->login->isVisible());
    // After logging off the code holds three blanks, while the name is empty; code that tests for
    // no company must allow for the blanks.
    QCOMPARE(codigo_empresa.str(), QStringLiteral("   "));
    QCOMPARE(nome_empresa.str(), QString());
    QCOMPARE(MenuPrinc->cod_emp->text(), QString());
    QVERIFY(!status().contains(QStringLiteral("CIDA")));
    QVERIFY(!MenuPrinc->menuItem(QStringLiteral("Cadastro1"))->isEnabled());
    login(QStringLiteral("1"), QStringLiteral("ana"), QStringLiteral("4321"));
    QVERIFY(MenuPrinc->menuItem(QStringLiteral("menu101"))->isEnabled());
    QVERIFY(!MenuPrinc->menuItem(QStringLiteral("menu521"))->isEnabled());
    QVERIFY(!MenuPrinc->menuItem(QStringLiteral("menu601"))->isEnabled());
}

void TestLogin::logoFollowsTheCompany()
{
    // The picture is drawn and encoded in memory, so the test needs no image file. The JPEG bytes
    // end up in the array behind the buffer.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "JPG"));
    m_tdb.db().exec(QStringLiteral("DELETE FROM LOGOMAR"));
    db::Query q(m_tdb.db(), QStringLiteral("INSERT INTO LOGOMAR (L_COD, L_IMA) VALUES ('001', :ima)"));
    q.bind(QStringLiteral("ima"), jpeg).exec();
    db::Query bad(m_tdb.db(), QStringLiteral("INSERT INTO LOGOMAR (L_COD, L_IMA) VALUES ('002', :ima)"));
    bad.bind(QStringLiteral("ima"), QByteArray("not a picture at all")).exec();

    type(MenuPrinc->cod_emp, QStringLiteral("1"));
    QCOMPARE(MenuPrinc->logomarca->pixmap().size(), QSize(40, 20));
    // JPEG loses some colour, so the centre point is checked against limits and not for pure red.
    const QColor centre = MenuPrinc->logomarca->pixmap().toImage().pixelColor(20, 10);
    QVERIFY(centre.red() > 200 && centre.green() < 60);
    // A damaged logo empties it and shows nothing.
    QVERIFY(switchCompany(QStringLiteral("002")));
    QVERIFY(MenuPrinc->logomarca->pixmap().isNull());
    // Now 002 has no logo row at all, a different case from a damaged one. Going back to 001 in
    // between puts a picture up again, so the empty label at the end must come from the last
    // switch.
    m_tdb.db().exec(QStringLiteral("DELETE FROM LOGOMAR WHERE L_COD = '002'"));
    QVERIFY(switchCompany(QStringLiteral("001")));
    QVERIFY(!MenuPrinc->logomarca->pixmap().isNull());
    QVERIFY(switchCompany(QStringLiteral("002")));
    QVERIFY(MenuPrinc->logomarca->pixmap().isNull());
}

void TestLogin::switchFromAnotherFormsList()
{
    login(QStringLiteral("1"), QStringLiteral("ana"), QStringLiteral("4321"));
    // A second list, like the one another form would hold. It switches company on the activated
    // signal, which a combo box sends for a user's choice and not for a change made by code.
    CompanyList list;
    int switched = 0;
    list.setOnSwitched([&] { ++switched; });
    list.fill();
    QCOMPARE(list.count(), 2);
    // Filling the list selects the company that is current in the program.
    QCOMPARE(list.currentCode(), QStringLiteral("001"));
    // A selection made by code does not switch.
    list.setCurrentIndex(1);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
    QCOMPARE(switched, 0);
    // The user's choice does.
    emit list.activated(1);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(nome_empresa.str().trimmed(), QStringLiteral("VIACAO SEGUNDA"));
    QCOMPARE(mascara_fornecedor.str(), QStringLiteral("999999;1; "));
    // The main form's own list still holds both companies after a switch made elsewhere.
    QCOMPARE(MenuPrinc->todas_as_empresas->count(), 2);
    QCOMPARE(switched, 1);
    // Filling again selects by the program's current company, which is now 002.
    list.fill();
    QCOMPARE(list.currentCode(), QStringLiteral("002"));
}

void TestLogin::otherCompanyWarnings()
{
    login(QStringLiteral("1"), QStringLiteral("ana"), QStringLiteral("4321"));
    CompanyList list;
    list.fill();
    testing::ScriptedDialogs dialogs;

    dialogs.expect(DialogKind::Warning, QStringLiteral("Atenção ! Pneu pertence a Empresa 002"));
    // For a tyre the box has no choice to offer: the warning is shown and the company is switched
    // at once.
    avisaPneuOutraEmpresa(&list, QStringLiteral("002"));
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QCOMPARE(list.currentCode(), QStringLiteral("002"));

    // 002 is already current, so the answer is true with no question asked; no box is queued for
    // this call.
    QVERIFY(confirmaVeiculoOutraEmpresa(&list, QStringLiteral("002")));
    dialogs.expect(DialogKind::WarningOkCancel, QStringLiteral("Veículo pertence a empresa 001 Confirme !"),
                   Answer::Cancel);
    // Cancel gives false and leaves company 002 in place.
    QVERIFY(!confirmaVeiculoOutraEmpresa(&list, QStringLiteral("001")));
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    // No answer is given here, and the box then counts as confirmed: the call returns true and
    // switches both the program and the list to 001.
    dialogs.expect(DialogKind::WarningOkCancel, QStringLiteral("Veículo pertence a empresa 001 Confirme !"));
    QVERIFY(confirmaVeiculoOutraEmpresa(&list, QStringLiteral("001")));
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
    QCOMPARE(list.currentCode(), QStringLiteral("001"));
    // A company that cannot be found leaves the current one whole.
    dialogs.expect(DialogKind::WarningOkCancel, QStringLiteral("Veículo pertence a empresa 005 Confirme !"));
    // The user agrees, but the result is still false because the switch itself fails; callers
    // cannot read false as a mere Cancel.
    QVERIFY(!confirmaVeiculoOutraEmpresa(&list, QStringLiteral("005")));
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
    QVERIFY(dialogs.allShown());
}

void TestLogin::lostConnectionIsToldThenReopened()
{
    // Ending a session needs a database server, so the test is skipped for other databases.
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("an embedded database has no session to lose");
    QVERIFY(testing::terminateSession(MenuPrinc->db, m_tdb.db()));
    testing::ScriptedDialogs dialogs;
    // Matches just the opening words, leaving the text after the colon open.
    dialogs.expectStart(DialogKind::Error, QStringLiteral("Conexão com o banco de dados perdida: "));
    // The lookup on leaving the field is the first use of the dead connection, so this is where
    // the loss is told; the company name stays empty.
    type(MenuPrinc->cod_emp, QStringLiteral("1"));
    QVERIFY(dialogs.allShown());
    QCOMPARE(MenuPrinc->des_emp->text(), QString());
    // The next action opens the connection again and the login goes through.
    login(QStringLiteral("1"), QStringLiteral("ANA"), QStringLiteral("4321"));
    QCOMPARE(MenuPrinc->des_emp->text(), QStringLiteral("TRANSPORTES PRIMEIRA"));
    QTRY_VERIFY(!MenuPrinc->login->isVisible());
    // One box in total: reopening the connection and logging in raise no further message.
    QCOMPARE(dialogs.shown().size(), 1);
}

// The tests work on real widgets and focus, so the run needs a full application with a GUI.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
