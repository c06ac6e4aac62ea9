// A page saved, the program started again and the file opened: the record
// and the page written again are byte for byte the same, and every box
// stands where it stood. Also the placing rules of the refresh after an open.

#include "ui/canvas/CanvasImage.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "support/FileContents.h"
#include "support/DocumentFixture.h"
#include "support/WindowControls.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/htmlpage/PageWriter.h"
#include "core/document/Units.h"
#include "ui/shell/RefreshAfterOpen.h"
#include "core/story/StoryPlace.h"
#include "support/RunningProgram.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A box's position as read from the canvas: left and top as doubles, width and height as ints. The
// defaulted equality compares all four, so one QCOMPARE checks a whole placement.
struct Place {
    double left, top;
    int width, height;
    bool operator==(const Place &o) const = default;
};

// QTest picks up this overload for Place, so a failed QCOMPARE prints the four values in words.
char *toString(const Place &p)
{
    return QTest::toString(QStringLiteral("left %1, top %2, %3 x %4").arg(p.left).arg(p.top).arg(p.width).arg(p.height));
}

// Takes a snapshot of a box's left, top, width and height through the canvas box's own getters.
Place placeOf(const CanvasImage *box) { return {box->Left(), box->Top(), box->Width(), box->Height()}; }

} // namespace

// Registering Place lets placing_data use it as a column and placing read it back with QFETCH.
Q_DECLARE_METATYPE(Place)

class TestFileRoundTrip : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Writes a solid dark cyan picture of the given size into the temporary folder, with the file
    // type taken from the name's extension. It returns an empty string if saving fails, which
    // roundTrip checks before using the pictures.
    QString picture(const QString &name, const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        return image.save(path) ? path : QString();
    }

    // Opens the file in a freshly started program.
    std::unique_ptr<RunningProgram> openInNewProgram(const QString &path)
    {
        // The chosen path is queued as the answer to the open dialog before OpenFile runs, so the
        // menu command finds it waiting.
        auto p = std::make_unique<RunningProgram>();
        p->services.openScripts << choose(path);
        p->menu("OpenFile");
        return p;
    }

private slots:
    void roundTrip()
    {
        const QString project = dir.filePath(QStringLiteral("brochure.vlm"));
        const QString photo = picture(QStringLiteral("photo.bmp"), {300, 400});
        const QString strip = picture(QStringLiteral("strip.jpg"), {120, 60});
        QVERIFY(!photo.isEmpty() && !strip.isEmpty());

        QByteArray record;
        QString page;
        // Slots are indexed from 1 to 12 in the loops below, so element 0 stays unused.
        std::array<Place, 13> textPlaces;
        std::array<QString, 13> stories;
        {
            RunningProgram p;
            PageDocument &d = p.doc;
            // Text boxes 1 and 3 laid out with the panel, box 2 deleted.
            p.addTextBoxes(3);
            // Each row is a slot followed by the top, left, height and width values set on the
            // panel's scroll bars. Slot 2 gets no row because it is deleted next.
            const struct {
                int slot, top, left, height, width;
            } layout[] = {{1, 30, 20, 120, 200}, {3, 100, 37, 101, 180}};
            for (const auto &l : layout) {
                p.click(l.slot);
                // The scroll bars act on whichever box the click just before them selected, so
                // click and settings must stay in this order.
                control<QScrollBar>(p.panel(), "HSTop")->setValue(l.top);
                control<QScrollBar>(p.panel(), "HSLeft")->setValue(l.left);
                control<QScrollBar>(p.panel(), "HSHeight")->setValue(l.height);
                control<QScrollBar>(p.panel(), "HSWidth")->setValue(l.width);
            }
            // A right-click on box 2 brings up the delete prompt, and its Yes button removes the
            // box.
            p.click(2, Qt::RightButton);
            QTest::mouseClick(control<QPushButton>(p.mdi.childWindow<DeleteTextBoxPrompt>(), "CmdYes"), Qt::LeftButton);
            p.session().TextImageIdent = 1;
            // The quote, bar, markup and non-ASCII characters all have to survive saving and
            // opening. The panel check after the open expects this exact text back.
            QCOMPARE(PlaceText(d, 1, QStringLiteral("He said \"hi\" | <B>bold</B>, café € ✓ 日本")), PlaceResult::Placed);
            p.session().TextImageIdent = 3;
            // A CRLF line break and an anchor in quotes go through the story rules for box 3.
            QCOMPARE(PlaceText(d, 3, QStringLiteral("Line one\r\n<A HREF=\"x.html\">two</A>, three")), PlaceResult::Placed);
            // Image boxes: a missing picture first, then one of each mode.
            setFields(d, {QStringLiteral("ImageBoxActive13=true"), QStringLiteral("Filepath13=") + dir.filePath(QStringLiteral("gone.bmp")),
                          QStringLiteral("Topmm13= 10"), QStringLiteral("Leftmm13= 120"),
                          QStringLiteral("ImageBoxActive14=true"), QStringLiteral("Filepath14=") + photo,
                          QStringLiteral("Topmm14= 44.5"), QStringLiteral("Leftmm14= 2"), QStringLiteral("Heightmm14= 96"),
                          QStringLiteral("Widthmm14= 72"), QStringLiteral("BorderWidth14= 2"), QStringLiteral("Aspect14=.75"),
                          QStringLiteral("web2=false"),
                          QStringLiteral("ImageBoxActive15=true"), QStringLiteral("Filepath15=") + strip,
                          QStringLiteral("Topmm15= 150"), QStringLiteral("Leftmm15= 60"), QStringLiteral("Heightmm15= 15.5"),
                          QStringLiteral("Widthmm15= 32"), QStringLiteral("web3=true"), QStringLiteral("WebH3=60"),
                          QStringLiteral("WebW3=120"), QStringLiteral("link3=http://example.com/a,b")});
            // Page-wide colours, title and link styles are set so they also go through the record
            // and the written page.
            setFields(d, {QStringLiteral("BackgroundColor=0080FF"), QStringLiteral("BackgroundColorRed=0"),
                          QStringLiteral("BackgroundColorGreen=128"), QStringLiteral("BackgroundColorBlue=255"),
                          QStringLiteral("HTMLTitle=Frühling, 2024"), QStringLiteral("Activate=true"),
                          QStringLiteral("LinkTextRed=200"), QStringLiteral("HoverBackgroundBlue=40"),
                          QStringLiteral("LinkUnderline=none"), QStringLiteral("HoverBold=bold")});
            // The save path is queued before SaveAs, the same way as for opening.
            p.services.saveScripts << choose(project);
            p.menu("SaveAs");
            QVERIFY(p.services.messages.isEmpty());
            record = contents(project);
            // The bytes saved to disk must equal the record built in memory from the document.
            QCOMPARE(record, recordBytes(d));
            page = writePage(d);
            // Places and stories of every text slot are copied out here, because this program ends
            // when the block closes.
            for (int n = 1; n <= 12; ++n) {
                textPlaces[n] = placeOf(p.box(n));
                stories[n] = d.StoryTemp[n];
            }
        }

        // The first program no longer exists, so nothing except the file carries over into this
        // one.
        auto p = openInNewProgram(project);
        PageDocument &d = p->doc;
        QVERIFY(p->services.messages.isEmpty());
        QCOMPARE(p->mdi.windowTitle(), QStringLiteral("Velmora DTP - ") + project);
        QCOMPARE(recordBytes(d), record);
        const QString again = dir.filePath(QStringLiteral("again.vlm"));
        p->services.saveScripts << choose(again);
        p->menu("SaveAs");
        // Saving the opened document again must give the first file's bytes exactly, proving that
        // open followed by save loses nothing.
        QCOMPARE(contents(again), record);
        QCOMPARE(writePage(d), page);
        for (int n = 1; n <= 12; ++n) {
            // A parked box stands nowhere; its other values do not show.
            if (textPlaces[n].left == ParkedLeft)
                QCOMPARE(p->box(n)->Left(), double(ParkedLeft));
            else
                QCOMPARE(placeOf(p->box(n)), textPlaces[n]);
            // StoryTemp must be rebuilt on open to the same text the first program held.
            QCOMPARE(d.StoryTemp[n], stories[n]);
        }
        // This is the top of 100 set on the scroll bar for slot 3 before saving.
        QCOMPARE(p->box(3)->Top(), 100.0);
        // Image boxes at their stored places; the missing picture is skipped alone.
        QCOMPARE(placeOf(p->box(13)), (Place{269, 22, 90, 90}));
        // Only the missing picture is dropped; boxes 14 and 15 keep theirs.
        QVERIFY(p->box(13)->pictureFile().isEmpty());
        QCOMPARE(placeOf(p->box(14)), (Place{4, 100, 171, 224}));
        QCOMPARE(p->box(14)->pictureFile(), photo);
        QCOMPARE(placeOf(p->box(15)), (Place{135, 337, 72, 35}));
        QCOMPARE(p->box(15)->pictureFile(), strip);
        // Each placed box's corner handle must sit on the box's top-left point.
        for (int slot : {3, 13, 14, 15})
            QCOMPARE(QPointF(p->corner(slot)->Left(), p->corner(slot)->Top()), QPointF(p->box(slot)->Left(), p->box(slot)->Top()));
        // The page colour comes from the stored red, green and blue values 0, 128 and 255.
        QCOMPARE(p->canvas().page()->palette().color(QPalette::Window), QColor(0, 128, 255));
        // Text box 1 selected, the text panel showing it.
        QCOMPARE(p->session().TextImageIdent, qint16(1));
        // After the open, box 1 has a picture and box 3 does not.
        QVERIFY(!p->box(1)->picture().isNull());
        QVERIFY(p->box(3)->picture().isNull());
        QVERIFY(p->panel().isVisible());
        // As it was typed: the bar kept as "&#124;" shows as a bar.
        QCOMPARE(control<QLabel>(p->panel(), "LabelContent")->text(), QStringLiteral("He said \"hi\" | <B>bold</B>, café € ✓ 日本"));
        // The panel's bars show box 1's own values, rounded to int for the top.
        QCOMPARE(control<QScrollBar>(p->panel(), "HSTop")->value(), int(p->box(1)->Top()));
        QCOMPARE(control<QScrollBar>(p->panel(), "HSWidth")->value(), p->box(1)->Width());
    }

    // Where a box in use stands after an open.
    void placing_data()
    {
        // Each row gives the fields to store, the slot to look at, and where that box must appear.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("slot");
        QTest::addColumn<Place>("place");
        const QStringList text3 = {"TextBoxActive3=true", "Topmm3= 44.5", "Leftmm3= 2", "Heightmm3= 40", "Widthmm3= 40"};
        QTest::newRow("text box, 44.5 mm from the top") << text3 << 3 << Place{4, 100, 90, 90};
        // These are the same fields as the row above, but slot 1 is not active and must stay at
        // ParkedLeft.
        QTest::newRow("text box 1 not in use stays parked") << text3 << 1 << Place{ParkedLeft, 0, 90, 90};
        const QStringList image = {"ImageBoxActive13=true", "Topmm13= 2", "Leftmm13= 2", "Heightmm13= 96",
                                   "Widthmm13= 40", "BorderWidth13= 2"};
        QTest::newRow("scaled image, 2 mm border") << (image + QStringList{"web1=false"}) << 13 << Place{4, 4, 99, 224};
        // The only change from the row above is web1=true, and the box is expected 9 smaller in
        // both width and height.
        QTest::newRow("exact-size image") << (image + QStringList{"web1=true"}) << 13 << Place{4, 4, 90, 215};
    }
    void placing()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, slot);
        QFETCH(Place, place);
        // The record is built straight from fields and written with writeRecordFile, without the
        // save menu.
        auto doc = startDocument();
        setFields(*doc, fields);
        const QString path = dir.filePath(QStringLiteral("placing.vlm"));
        QString error;
        QVERIFY2(writeRecordFile(path, *doc, &error), qPrintable(error));
        auto p = openInNewProgram(path);
        QVERIFY(p->services.messages.isEmpty());
        const Place shown = placeOf(p->box(slot));
        // A parked box keeps whatever top it had.
        QCOMPARE(shown.left, place.left);
        // A parked box's other values are not compared, so only a box in use is checked in full.
        if (place.left != ParkedLeft)
            QCOMPARE(shown, place);
        // Whatever the file holds, box 1 ends up selected with a picture after the open.
        QCOMPARE(p->session().TextImageIdent, qint16(1));
        QVERIFY(!p->box(1)->picture().isNull());
    }

    void rebuildEditorStories_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("word between bars") << "a |word| b" << "a \"word\" b";
        QTest::newRow("no bars") << "<B>plain</B>\r\nnext" << "<B>plain</B>\r\nnext";
        QTest::newRow("empty") << "" << "";
        // Bars in Story become quotes in StoryTemp, while a bar kept as the reference "&#124;"
        // passes through unchanged.
        QTest::newRow("typed bar kept as a reference") << "x &#124; <A HREF=|a.html|>y</A>"
                                                       << "x &#124; <A HREF=\"a.html\">y</A>";
    }
    void rebuildEditorStories()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        auto doc = startDocument();
        doc->Story[2] = stored;
        // Slot 5 shows that the same call also rebuilds a slot other than the one the row sets.
        doc->Story[5] = QStringLiteral("|five|");
        velmora::rebuildEditorStories(*doc);
        QCOMPARE(doc->StoryTemp[2], shown);
        // Rebuilding writes only StoryTemp and leaves the stored Story untouched.
        QCOMPARE(doc->Story[2], stored);
        QCOMPARE(doc->StoryTemp[5], QStringLiteral("\"five\""));
    }
};

// Creates the application and runs every private slot of TestFileRoundTrip, with data rows where a
// _data slot exists.
QTEST_MAIN(TestFileRoundTrip)
#include "tst_fileroundtrip.moc"
