#include "forms/HelpFormUnit.h"

#include "core/regtypes.h"
#include "forms/ScaledLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

THelpForm *HelpForm = nullptr;

namespace {

constexpr int DesignClientWidth = 554;
constexpr int DesignClientHeight = 351;
// The least client area is the main window's design size, not this window's own.
constexpr int MinClientWidth = 564;
constexpr int MinClientHeight = 334;
constexpr QSizeF LayoutSize(547, 343);
constexpr QRectF ScrollBoxRect(9, 6, 529, 329);
constexpr qreal PageHeight = 1635;
constexpr qreal DefaultFontSize = 12;

enum class Kind { Text, FittedPicture, PlainPicture, RedLine };

struct PageRow
{
    const char *name;
    Kind kind;
    QRectF box;
    qreal fontSize;
    bool bold;
    Qt::Alignment alignment;
    QString content; // the text, or the picture's resource
};

const Qt::Alignment Paragraph = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;
const Qt::Alignment TopHeading = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment Heading = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment CentredTop = Qt::AlignHCenter | Qt::AlignTop;

// The page from top to bottom, in layout units of the scroll box's content. Lines of a text
// are separated by CR LF.
QList<PageRow> pageRows()
{
    const qreal D = DefaultFontSize;
    return {
        {"Label1", Kind::Text, {30, 8, 417, 33}, 26, false, Centred, QStringLiteral("Vornik Help")},
        {"Label7", Kind::Text, {19, 45, 477, 71}, D, false, Paragraph,
         QStringLiteral("True position is the theoretical location of the hole or feature as "
                        "shown on the drawing. A Vornik of 0.000 would mean the hole is exactly "
                        "where it is supposed to be. A Vornik of 0.010 means the hole is 0.010 "
                        "off from where it is supposed to be. If that 0.010 is more than the "
                        "tolerance given on the drawing then the true position of the hole is "
                        "out of tolerance.")},
        {"Label2", Kind::Text, {18, 117, 467, 167}, D, false, Paragraph,
         QStringLiteral("You need to know the basic dimensions of the drawing. This will "
                        "calculate them for you.\r\n"
                        "\r\n"
                        "1. Put in the Tolerance according to the drawing. \r\n"
                        "2. Check the Diameter checkbox if Diameter Vornik.\r\n"
                        "3. Fill in all the maximum and minimum dimensions from the drawing. "
                        "This will calculate the mean basic dimensions for you.\r\n"
                        "4. Fill in the Actual X and Actual Y dimensions you measure on the "
                        "part.\r\n"
                        "5. If using Drawing Tolerance allows Maximum Material Condition, check "
                        "the checkbox and fill in the Actual Hole Diameter on the part.\r\n"
                        "\r\n"
                        "No need to press Enter. Calculation is automatically updated whenever "
                        "anything is changed.")},
        {"Image1", Kind::FittedPicture, {16, 284, 481, 300}, D, false, {},
         QStringLiteral(":/images/help-example.png")},
        {"Label5", Kind::Text, {16, 583, 475, 27}, D, false, Paragraph,
         QStringLiteral("When Vornik calculated result is in RED, the value is out of "
                        "tolerance.")},
        {"Label8", Kind::Text, {14, 618, 481, 21}, 14, true, Centred,
         QStringLiteral("Maximum Material Condition - MMC")},
        {"Label9", Kind::Text, {20, 644, 471, 44}, D, false, Paragraph,
         QStringLiteral("If the tolerance callout has the M symbol then you are allowed extra "
                        "tolerance. This extra tolerance comes from how much the actual size of "
                        "the hole is larger than the minimum allowed size.")},
        {"Line1", Kind::RedLine, {12, 702, 483, 14}, D, false, {}, {}},
        {"Label4", Kind::Text, {14, 708, 467, 32}, 26, false, Centred,
         QStringLiteral("Short-Cut Method")},
        {"Label3", Kind::Text, {12, 746, 483, 45}, D, false, Paragraph,
         QStringLiteral("For the short cut way, if you already know how much the hole is off in "
                        "the X and Y direction, you can just put the deviation from basic in the "
                        "Actual X and Actual Y boxes along with the Tolerance, and leave all the "
                        "other boxes blank.")},
        {"Image4", Kind::FittedPicture, {10, 796, 487, 300}, D, false, {},
         QStringLiteral(":/images/help-shortcut.png")},
        {"Label6", Kind::Text, {8, 1101, 489, 128}, D, false, Paragraph,
         QStringLiteral("MMC requires the min allowed diameter and the actual diameter of the "
                        "hole.\r\n"
                        "Inch or Millimeter input doesn't matter as long as you use the same "
                        "everywhere.\r\n"
                        "\r\n"
                        "Radial or Diameter Vornik.\r\n"
                        "Most tolerances on the drawings you see will have the diameter symbol "
                        "in the feature control frame. So .005 means the tolerance zone is a "
                        "circle around the basic point with that diameter. Without this symbol "
                        "the .005 is a circle with that radius around the basic point - which is "
                        "twice the size.")},
        {"Label11", Kind::Text, {26, 1241, 363, 24}, 14, true, Centred,
         QStringLiteral("Plus and Minus Dimensions")},
        {"Label12", Kind::Text, {12, 1266, 287, 177}, D, false, Paragraph,
         QStringLiteral("You can also enter dimensions in the plus and minus form to make it "
                        "easier if your drawing has this kind of dimensioning.\r\n"
                        "Using only the Max edit boxes, after the main number add plus and "
                        "minus symbol or just plus or just minus and then the second number, "
                        "into the Max dimension box.\r\n"
                        "You can also have 0.2525+.01-.005\r\n"
                        "The min, max and mean are automatically calculated from this. You can "
                        "see the calculated mean dimensions in parentheses.")},
        {"Image2", Kind::PlainPicture, {312, 1282, 171, 91}, D, false, {},
         QStringLiteral(":/images/help-plusminus@3x.png")},
        {"Label10", Kind::Text, {12, 1444, 65, 24}, 14, true, TopHeading,
         QStringLiteral("Printing")},
        {"Label13", Kind::Text, {12, 1464, 461, 59}, D, false, Paragraph,
         QStringLiteral("The Print button will print a picture of the form as shown on the "
                        "screen.\r\n")},
        {"Label14", Kind::Text, {12, 1499, 95, 24}, 14, true, TopHeading,
         QStringLiteral("Save/Load")},
        {"Label15", Kind::Text, {12, 1519, 461, 60}, D, false, Paragraph,
         QStringLiteral("On the System Menu there are choices to Save or Load the current data "
                        "from a file. Files have the \".vkfile\" extension.\r\n")},
        {"Label16", Kind::Text, {12, 1553, 120, 24}, 13, true, Heading,
         QStringLiteral("Stay On Top")},
        {"Label17", Kind::Text, {12, 1575, 461, 40}, D, false, Paragraph,
         QStringLiteral("You can make the Vornik program stay on top of all other windows by "
                        "going to the System menu and choosing \"Stay On Top\"")},
        {"Notice", Kind::Text, {38, 1620, 419, 15}, D, false, CentredTop,
         QStringLiteral("Vornik - true position calculator. ") + LegalNotice},
    };
}

} // namespace

// A text of the page. It is laid out at its design size and drawn scaled, so that it breaks
// into the same lines at every scale. Where the font in use is wider than the one the page
// was designed with, its glyphs are narrowed just enough for the text to fit its box; the
// page narrows all texts of one size and weight alike, so that they read evenly.
class HelpText : public QLabel
{
    Q_OBJECT

public:
    HelpText(const PageRow &row, QWidget *parent)
        : QLabel(row.content, parent), m_designSize(row.box.size()), m_fontSize(row.fontSize)
    {
        setAlignment(row.alignment);
        setWordWrap(true);
        QFont f = font();
        f.setBold(row.bold);
        setFont(f);
        setScale(1, 1);
    }

    // Sets the font to its design size times the scale; the painting follows the scale too.
    void setScale(qreal sx, qreal sy)
    {
        m_sx = sx;
        m_sy = sy;
        QFont f = font();
        f.setPointSizeF(ScaledPointSize(m_fontSize, sy, this));
        setFont(f);
        update();
    }

    // The font at its design size, unnarrowed; texts with the same key share a narrowing.
    QFont designFont() const
    {
        QFont f = font();
        f.setPixelSize(int(m_fontSize));
        f.setStretch(QFont::Unstretched);
        return f;
    }

    // The widest stretch at which this text fits its box.
    int fittingStretch() const
    {
        QFont f = designFont();
        const QString key = f.key() + text();
        if (key == m_fittedKey)
            return m_fitting;
        m_fittedKey = key;
        const QRectF box(QPointF(0, 0), m_designSize);
        auto fits = [&](int stretch) {
            f.setStretch(stretch);
            const QRectF used = QFontMetricsF(f).boundingRect(box, flags(), lines());
            return used.width() <= box.width() + 0.5 && used.height() <= box.height();
        };
        // Font matching rounds a stretch to the faces at hand, so the widest stretch that fits
        // is searched for; each try loads a font, so the search halves the range each time.
        if (fits(QFont::Unstretched)) {
            m_fitting = QFont::Unstretched;
            return m_fitting;
        }
        int low = QFont::ExtraCondensed; // taken when nothing narrower than full width fits
        int high = QFont::Unstretched;   // does not fit
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        m_fitting = low;
        return m_fitting;
    }

    int stretch() const { return m_stretch; }
    void setStretch(int stretch)
    {
        if (stretch != m_stretch) {
            m_stretch = stretch;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(m_sx, m_sy);
        QFont f = designFont();
        f.setStretch(m_stretch);
        painter.setFont(f);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(QPointF(0, 0), m_designSize), flags(), lines());
    }

private:
    int flags() const { return int(alignment()) | Qt::TextWordWrap; }

    // QPainter would draw a CR as a blank, which shifts centred lines.
    QString lines() const
    {
        QString t = text();
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return t;
    }

    QSizeF m_designSize;
    qreal m_fontSize;
    qreal m_sx = 1;
    qreal m_sy = 1;
    int m_stretch = QFont::Unstretched;
    mutable QString m_fittedKey;
    mutable int m_fitting = QFont::Unstretched;
};

// The pixel size in a PNG file's header. QImageReader would do, but it loads every image
// format plugin on the way, which start-up need not wait for.
static QSize PngSize(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    auto number = [&head](int at) {
        return int(quint32(uchar(head[at])) << 24 | quint32(uchar(head[at + 1])) << 16
                   | quint32(uchar(head[at + 2])) << 8 | quint32(uchar(head[at + 3])));
    };
    return {number(16), number(20)};
}

// The pixels per design unit of a picture file named in the "name@3x.png" way, else 1.
static int PixelsPerUnit(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot >= 3 && fileName.at(dot - 3) == u'@' && fileName.at(dot - 1) == u'x'
        && fileName.at(dot - 2) >= u'1' && fileName.at(dot - 2) <= u'9')
        return fileName.at(dot - 2).digitValue();
    return 1;
}

// A picture of the page: either fitted into its box with its proportions kept and centred,
// or drawn at its own size from the top left of its box. Its own size is in design units: a
// picture made at several pixels per unit (named "name@3x.png") is that many times smaller,
// and stays sharp when the page grows. Either way it grows and shrinks with the page.
class HelpPicture : public QLabel
{
    Q_OBJECT

public:
    // The picture is decoded when it is first painted (or asked for); its size is read from
    // the file's header at once, since the page places it by that size.
    HelpPicture(const QString &resource, bool fitted, QWidget *parent)
        : QLabel(parent), m_fitted(fitted), m_resource(resource),
          m_ownSize(QSizeF(PngSize(resource)) / PixelsPerUnit(resource))
    {
    }

    bool isFitted() const { return m_fitted; }
    // The picture's size in design units.
    QSizeF ownSize() const { return m_ownSize; }

    QPixmap picture()
    {
        if (pixmap().isNull())
            setPixmap(QPixmap(m_resource));
        return pixmap();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap source = picture();
        if (source.isNull())
            return;
        QPainter painter(this);
        const QSizeF shown = QSizeF(source.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const qreal dpr = devicePixelRatioF();
        const QSize pixels = (shown * dpr).toSize();
        // Resampled once per size with a proper filter, so the picture stays crisp.
        if (m_shown.size() != pixels) {
            m_shown = source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_shown.setDevicePixelRatio(dpr);
        }
        const QPointF at((width() - shown.width()) / 2, (height() - shown.height()) / 2);
        painter.drawPixmap(at.toPoint(), m_shown);
    }

private:
    bool m_fitted;
    QString m_resource;
    QSizeF m_ownSize;
    QPixmap m_shown;
};

// The content of the scroll box: it places its items at their design rectangles times the
// scale and paints its shapes through the same scale.
class HelpPage : public QWidget
{
    Q_OBJECT

public:
    explicit HelpPage(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("HelpPage"));
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }

    void addItem(QWidget *item, const QRectF &box) { m_items.append({item, box}); }

    void setScale(qreal sx, qreal sy, int width)
    {
        m_sx = sx;
        m_sy = sy;
        resize(width, qRound(PageHeight * sy));
        for (const Item &i : std::as_const(m_items)) {
            QRectF box = i.box;
            // A picture that is not fitted takes its own size, from the top left of its box.
            auto *picture = qobject_cast<HelpPicture *>(i.widget);
            if (picture && !picture->isFitted())
                box.setSize(picture->ownSize());
            i.widget->setGeometry(ScaledRect(box, sx, sy));
            if (auto *text = qobject_cast<HelpText *>(i.widget))
                text->setScale(sx, sy);
        }
        // Narrowing loads fonts; a page that is not shown yet does it when it is first shown.
        if (isVisible())
            narrowTexts();
        else
            m_narrowPending = true;
        update();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        if (m_narrowPending) {
            m_narrowPending = false;
            narrowTexts();
        }
        QWidget::showEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(m_sx, m_sy);
        PaintShapes(painter, this);
    }

private:
    void narrowTexts()
    {
        QHash<QString, int> narrowest;
        const QList<HelpText *> texts = findChildren<HelpText *>(Qt::FindDirectChildrenOnly);
        for (const HelpText *text : texts) {
            const QString key = text->designFont().key();
            narrowest[key] = std::min(narrowest.value(key, QFont::Unstretched),
                                      text->fittingStretch());
        }
        for (HelpText *text : texts)
            text->setStretch(narrowest.value(text->designFont().key()));
    }

    struct Item
    {
        QWidget *widget;
        QRectF box;
    };
    QList<Item> m_items;
    qreal m_sx = 1;
    qreal m_sy = 1;
    bool m_narrowPending = false;
};

// A framed box that scrolls its page vertically: scroll bar, mouse wheel, keys and a pan
// gesture. The page is as wide as the viewport and as high as the scale makes it. The place
// in view is kept in page units, so that a new scale or size shows the same part of the page
// rather than whatever the scroll bar was clamped to on the way.
class HelpScrollBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit HelpScrollBox(QWidget *parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setWidgetResizable(false);
        m_page = new HelpPage(this);
        setWidget(m_page);
        QScroller::grabGesture(viewport(), QScroller::TouchGesture);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (!m_adjusting)
                m_top = value / m_sy;
        });
    }

    HelpPage *page() const { return m_page; }

    void setScale(qreal sx, qreal sy)
    {
        m_adjusting = true;
        m_sx = sx;
        m_sy = sy;
        fitPage();
        m_adjusting = false;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::Resize)
            return QScrollArea::event(event);
        m_adjusting = true;
        const bool done = QScrollArea::event(event);
        fitPage();
        m_adjusting = false;
        return done;
    }

private:
    void fitPage()
    {
        m_page->setScale(m_sx, m_sy, viewport()->width());
        verticalScrollBar()->setValue(qRound(m_top * m_sy));
    }

    HelpPage *m_page;
    qreal m_sx = 1;
    qreal m_sy = 1;
    qreal m_top = 0; // the page's line at the top of the view, in page units
    bool m_adjusting = false;
};

THelpForm::THelpForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Vornik Help"));
    // Closing only hides the window; the program ends with the main window alone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(MinClientWidth, MinClientHeight);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    createPage();
    resize(DesignClientWidth, DesignClientHeight);
    FormCreate();
    FormResize();
}

void THelpForm::createPage()
{
    ScaledLayout1 = new ScaledLayout(LayoutSize, this);
    ScaledLayout1->setObjectName(QStringLiteral("ScaledLayout1"));
    ScaledLayout1->move(0, 0);

    FramedVertScrollBox1 = new HelpScrollBox(ScaledLayout1);
    FramedVertScrollBox1->setObjectName(QStringLiteral("FramedVertScrollBox1"));
    ScaledLayout1->place(FramedVertScrollBox1, ScrollBoxRect, DefaultFontSize);

    HelpPage *page = FramedVertScrollBox1->page();
    for (const PageRow &row : pageRows()) {
        QWidget *item = nullptr;
        switch (row.kind) {
        case Kind::Text:
            item = new HelpText(row, page);
            break;
        case Kind::FittedPicture:
        case Kind::PlainPicture:
            item = new HelpPicture(row.content, row.kind == Kind::FittedPicture, page);
            break;
        case Kind::RedLine: {
            auto *line = new ShapeItem(ShapeItem::HorizontalLine, row.box, page);
            line->setLook({Qt::transparent, QColor(0xFF, 0x00, 0x00), 1});
            item = line;
            break;
        }
        }
        item->setObjectName(QString::fromLatin1(row.name));
        page->addItem(item, row.box);
    }
}

void THelpForm::FormCreate()
{
}

void THelpForm::FormResize()
{
    if (ScaledLayout1->fitToWindow(this, QSize(MinClientWidth, MinClientHeight)))
        FramedVertScrollBox1->setScale(ScaledLayout1->scaleX(), ScaledLayout1->scaleY());
}

void THelpForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// Qt gives up the native window when a window is closed and makes a new one when it is shown
// again; a window whose place was never set by the program is then placed anew by the window
// manager. Giving the window the place it had (through its QWindow, since QWidget::move takes
// the place it already has for no change) makes the new native window open there. The place is
// that of the client area: a new native window does not know its frame yet.
void THelpForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous() && m_place && windowState() == Qt::WindowNoState) {
        if (QWindow *native = windowHandle())
            native->setPosition(*m_place);
    }
    QWidget::showEvent(event);
}

void THelpForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous() && windowState() == Qt::WindowNoState)
        m_place = geometry().topLeft();
    QWidget::hideEvent(event);
}

#include "HelpFormUnit.moc"
