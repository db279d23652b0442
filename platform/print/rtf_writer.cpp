/*
 * Turns a prepared document into RTF, keeping only its texts. RtfBuilder makes one section per
 * page, sorts the page's texts from top to bottom and groups them into lines; a line of one text
 * becomes a paragraph, a line of several a table row. Writing the runs also fills the font table,
 * so the header is put together after the pages. RtfText returns the bytes and WriteRtf saves them
 * to a file.
 */
#include "platform/print/outputs.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace orvel {

namespace {

// RTF measures in twips, 1440 to the inch, so one inch of millimetres gives 1440; rounding to
// nearest keeps equal lengths equal.
int Twips(double mm) {
    return static_cast<int>(std::lround(mm / kMmPerInch * 1440.0));
}

// Works on UTF-16 units. A carriage return falls among the dropped control characters, so CR LF
// gives a single \line.
QByteArray Escaped(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\n') {
            // The space ends the control word and is swallowed by the reader; without it a
            // following letter would join the word.
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

struct TextRun {
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment;
};

class RtfBuilder {
public:
    // The pages come first because FontIndex numbers the fonts while they are written, yet the
    // font table must stand before the body.
    QByteArray Build(const PreparedDocument& document) {
        QByteArray body;
        for (int i = 0; i < document.PageCount(); ++i)
            body += Page(document, i);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (auto it = fonts_.cbegin(); it != fonts_.cend(); ++it)
            out += "{\\f" + QByteArray::number(it.value()) + "\\fnil " + Escaped(it.key()) + ";}";
        out += "}\n{\\info{\\title " + Escaped(document.title) + "}{\\author " + Escaped(document.author) + "}}\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    // Numbers families in order of first use, from 0, which is also the default font named by
    // \deff0. Size and style are not part of the key; Run writes them.
    int FontIndex(const QFont& font) {
        const auto it = fonts_.constFind(font.family());
        if (it != fonts_.cend())
            return it.value();
        const int index = static_cast<int>(fonts_.size());
        fonts_.insert(font.family(), index);
        return index;
    }

    // The braces keep font, size and style to this run. \fs counts half points, so 10.5 pt is
    // written as 21.
    QByteArray Run(const TextRun& run) {
        QByteArray out = "{\\f" + QByteArray::number(FontIndex(run.font)) + "\\fs" +
                         QByteArray::number(std::lround(run.font.pointSizeF() * 2));
        if (run.font.bold())
            out += "\\b";
        if (run.font.italic())
            out += "\\i";
        return out + ' ' + Escaped(run.text) + '}';
    }

    static QByteArray Alignment(Qt::Alignment alignment) {
        if (alignment & Qt::AlignRight)
            return "\\qr";
        if (alignment & Qt::AlignHCenter)
            return "\\qc";
        return "\\ql";
    }

    // Each page is a section with its own paper and margins. \sect separates sections, so the
    // first page goes without it, and \sectd clears what the section before had set.
    QByteArray Page(const PreparedDocument& document, int index) {
        const PreparedPage& page = document.pages[static_cast<size_t>(index)];
        const QSizeF paper = page.setup.PaperSize();
        QByteArray out = index == 0 ? QByteArray("\\sectd") : QByteArray("\\sect\\sectd");
        if (page.setup.orientation == PageOrientation::Landscape)
            out += "\\lndscpsxn";
        out += "\\pgwsxn" + QByteArray::number(Twips(paper.width())) + "\\pghsxn" +
               QByteArray::number(Twips(paper.height())) + "\\marglsxn" +
               QByteArray::number(Twips(page.setup.leftMargin)) + "\\margrsxn" +
               QByteArray::number(Twips(page.setup.rightMargin)) + "\\margtsxn" +
               QByteArray::number(Twips(page.setup.topMargin)) + "\\margbsxn" +
               QByteArray::number(Twips(page.setup.bottomMargin)) + '\n';

        std::vector<TextRun> runs;
        for (const PreparedOp& op : page.ops) {
            const auto* text = std::get_if<PreparedText>(&op);
            // index counts from 0, page numbers from 1.
            if (text == nullptr || !IsShownOn(text->scope, index + 1, document.PageCount()))
                continue;
            const QString resolved = ResolvedText(*text, index + 1, document.PageCount());
            if (!resolved.trimmed().isEmpty())
                runs.push_back({text->rect, resolved, text->font, text->alignment});
        }
        std::stable_sort(runs.begin(), runs.end(),
                         [](const TextRun& a, const TextRun& b) { return a.rect.top() < b.rect.top(); });
        // Texts whose tops lie within a millimetre share one line.
        size_t i = 0;
        // The distance is measured from the first text of the line, not from the previous one:
        // tops at 10.0, 10.6 and 11.2 mm give a line of two and a line of one. This relies on the
        // sort by top above.
        while (i < runs.size()) {
            size_t j = i + 1;
            while (j < runs.size() && runs[j].rect.top() - runs[i].rect.top() < 1.0)
                ++j;
            std::vector<TextRun> line(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            std::sort(line.begin(), line.end(),
                      [](const TextRun& a, const TextRun& b) { return a.rect.left() < b.rect.left(); });
            out += line.size() == 1 ? Paragraph(line.front(), page.setup) : TableRow(line, page.setup);
            i = j;
        }
        return out;
    }

    QByteArray Paragraph(const TextRun& run, const PageSetup& setup) {
        // RTF indents count from the margin, the rectangles from the paper's edge; a text that
        // begins inside the margin gets 0.
        const int indent = std::max(0, Twips(run.rect.left() - setup.leftMargin));
        QByteArray out = "\\pard\\plain";
        // Right-aligned and centred texts are placed against the right indent, so they need the
        // rectangle's right edge too. On 210 mm paper with a 10 mm margin, a rectangle ending at
        // 190 mm gets 10 mm, or 567 twips.
        if (run.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            const int right = std::max(0, Twips(setup.PaperSize().width() - setup.rightMargin - run.rect.right()));
            out += "\\li" + QByteArray::number(indent) + "\\ri" + QByteArray::number(right) + Alignment(run.alignment);
        } else {
            out += "\\li" + QByteArray::number(indent) + "\\ql";
        }
        return out + ' ' + Run(run) + "\\par\n";
    }

    // A row lists the right edges of its cells first and their contents after, in the same order,
    // hence the two buffers.
    QByteArray TableRow(const std::vector<TextRun>& line, const PageSetup& setup) {
        QByteArray out = "\\trowd\\trgaph57\\trleft0";
        QByteArray cells;
        int lastEdge = 0;
        for (const TextRun& run : line) {
            // Cell edges must grow from left to right. Overlapping texts whose right edges both
            // fall at 1000 get 1000 and 1060.
            const int edge = std::max(lastEdge + 60, Twips(run.rect.right() - setup.leftMargin));
            out += "\\cellx" + QByteArray::number(edge);
            lastEdge = edge;
            cells += "\\pard\\plain\\intbl" + Alignment(run.alignment) + ' ' + Run(run) + "\\cell\n";
        }
        return out + '\n' + cells + "\\row\n";
    }

    QMap<QString, int> fonts_;
};

} // namespace

QByteArray RtfText(const PreparedDocument& document) {
    return RtfBuilder().Build(document);
}

// QSaveFile replaces the target only at commit, so a failure before that leaves an existing file
// as it was.
void WriteRtf(const PreparedDocument& document, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw PrintError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: %2").arg(path, file.errorString()));
    // A failed write is remembered by QSaveFile and makes commit return false.
    file.write(RtfText(document));
    if (!file.commit())
        throw PrintError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: %2").arg(path, file.errorString()));
}

} // namespace orvel
