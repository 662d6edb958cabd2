// Not a test of the suite: test_platform runs it to see that a question nobody scripted, and a message in
// English, each fail the test that showed it, and only that one.
#include "platform/testing/scripted_services.h"

#include <QTest>

using namespace platform;

class UnscriptedQuestion : public QObject
{
    Q_OBJECT

private slots:
    void scriptedQuestion()
    {
        testing::ScriptedMessageBoxes messages;
        messages.answer({MessageAnswer::Yes});
        QVERIFY(messages.askYes(u"ページを削除しますか？"_qs, u"削除"_qs));
    }

    void unscriptedQuestion()
    {
        testing::ScriptedMessageBoxes messages;
        QVERIFY(!messages.askYes(u"ページを削除しますか？"_qs, u"削除"_qs));
    }

    void messageInJapaneseNamingFiles()
    {
        testing::ScriptedMessageBoxes messages;
        messages.tell(u"この写真を表示できません。\n/home/taro/写真/a.jpg\n「summer」（C:\\PHOTO\\A01.JPG、"
                      u"fonts-urw-base35、384 MB）"_qs,
                      u"写真選択"_qs);
        QCOMPARE(messages.shown.size(), 1);
    }

    void messageInEnglish()
    {
        testing::ScriptedMessageBoxes messages;
        messages.tell(u"この写真を表示できません。\n/home/taro/a.jpg\n（not a regular file）"_qs,
                      u"写真選択"_qs);
        QCOMPARE(messages.shown.size(), 1);
    }
};

QTEST_GUILESS_MAIN(UnscriptedQuestion)
#include "unscripted_question.moc"
