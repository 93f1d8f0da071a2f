/*
 * Maps RTF control-word names to the reader's Kw kinds and says which kinds are destinations. Two
 * constant tables feed one vector that is built on the first lookup: kEntries gives explicit
 * name-to-kind pairs, and every name in kSkippedDestinations becomes a SkipDest entry. The vector
 * is sorted by name, so lookupKeyword can find a word by binary search and return Kw::Unknown for
 * any word it lacks. isKnownDestination is a separate check on a kind and does not depend on the
 * table.
 */
#include "rtf_keywords.h"

#include <algorithm>
#include <vector>

namespace vxp::rtf {

namespace {

// One name-to-kind pair. Several names may share a kind, so variants collapse to one handling:
// "tb" and "tx" both give Kw::Tx, and "uldashd" and "ulthdash" both give Kw::Uldash.
struct Entry
{
    // Views string literals, which have static storage, so entries copied into the vector stay
    // valid for the program's life.
    std::string_view name;
    Kw kw;
};

// Destinations whose content is never shown: tables of the document, document information,
// page furniture (headers, footers, footnotes), annotations, index and contents entries,
// old-style numbering definitions, drawing objects and the other writers' alternatives.
// clang-format off
constexpr std::string_view kSkippedDestinations[] = {
    "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atndate", "atnicn", "atnid",
    "atnparent", "atnref", "atntime", "atrfend", "atrfstart", "author", "background",
    "bkmkend", "bkmkstart", "blipuid", "buptim", "category", "colorschememapping", "comment",
    "company", "creatim", "datafield", "datastore", "defchp", "defpap", "do", "doccomm",
    "docvar", "dptxbxtext", "falt", "fchars", "ffdeftext", "ffentrymcr", "ffexitmcr",
    "ffformat", "ffhelptext", "ffl", "ffname", "ffstattext", "file", "filetbl", "fldtype",
    "fname", "fontemb", "fontfile", "footer", "footerf", "footerl", "footerr", "footnote",
    "formfield", "ftncn", "ftnsep", "ftnsepc", "generator", "gridtbl", "header",
    "headerf", "headerl", "headerr", "hl", "hlfr", "hlinkbase", "hlloc", "hlsrc",
    "info", "keywords", "latentstyles", "lchars", "listoverridetable", "listpicture",
    "listtable", "manager", "mmathPr", "nextfile", "nonesttables", "objalias", "objclass",
    "objdata", "objname", "objsect", "objtime", "oldcprops", "oldpprops", "oldsprops",
    "oldtprops", "operator", "panose", "pgdsctbl", "pgptbl", "picprop", "pn", "pnseclvl",
    "pntxta", "pntxtb", "printim", "private", "protusertbl", "revtbl", "revtim", "rsidtbl",
    "rxe", "shprslt", "shptxt", "stylesheet", "subject", "tc", "tcn", "template",
    "themedata", "title", "txe", "userprops", "wgrffmtfilter", "windowcaption",
    "writereservation", "writereservhash", "xe", "xmlattrname", "xmlattrvalue", "xmlclose",
    "xmlname", "xmlnstbl", "xmlopen",
};
// clang-format on

// clang-format off
constexpr Entry kEntries[] = {
    {"rtf", Kw::Rtf}, {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca},
    {"ansicpg", Kw::Ansicpg}, {"deff", Kw::Deff}, {"deftab", Kw::Deftab}, {"uc", Kw::Uc},
    {"u", Kw::U},
    {"bin", Kw::Bin},
    {"fonttbl", Kw::Fonttbl}, {"colortbl", Kw::Colortbl}, {"pict", Kw::Pict},
    {"field", Kw::Field}, {"fldinst", Kw::Fldinst}, {"fldrslt", Kw::Fldrslt},
    {"shp", Kw::Shp}, {"shpinst", Kw::Shpinst}, {"sn", Kw::Sn}, {"sv", Kw::Sv},
    {"shppict", Kw::Shppict}, {"nonshppict", Kw::Nonshppict}, {"object", Kw::Object},
    {"result", Kw::Result}, {"listtext", Kw::Listtext}, {"pntext", Kw::Pntext},
    {"f", Kw::F}, {"fcharset", Kw::Fcharset}, {"cpg", Kw::Cpg}, {"red", Kw::Red},
    {"green", Kw::Green}, {"blue", Kw::Blue},
    {"par", Kw::Par}, {"line", Kw::Line}, {"tab", Kw::Tab}, {"page", Kw::Page},
    {"sect", Kw::Sect}, {"cell", Kw::Cell}, {"row", Kw::Row}, {"nestcell", Kw::Nestcell},
    {"nestrow", Kw::Nestrow}, {"emdash", Kw::Emdash}, {"endash", Kw::Endash},
    {"emspace", Kw::Emspace}, {"enspace", Kw::Enspace}, {"qmspace", Kw::Qmspace},
    {"bullet", Kw::Bullet}, {"lquote", Kw::Lquote}, {"rquote", Kw::Rquote},
    {"ldblquote", Kw::Ldblquote}, {"rdblquote", Kw::Rdblquote}, {"zwj", Kw::Zwj},
    {"zwnj", Kw::Zwnj}, {"chftn", Kw::Chftn},
    {"plain", Kw::Plain}, {"b", Kw::B}, {"i", Kw::I}, {"ul", Kw::Ul}, {"ulnone", Kw::Ulnone},
    {"uld", Kw::Uld}, {"uldash", Kw::Uldash}, {"uldashd", Kw::Uldash},
    {"uldashdd", Kw::Uldash}, {"ulldash", Kw::Uldash}, {"ulthdash", Kw::Uldash},
    {"ulthdashd", Kw::Uldash}, {"ulthdashdd", Kw::Uldash}, {"ulthldash", Kw::Uldash},
    {"ulthd", Kw::Uld}, {"ulwave", Kw::Ulwave}, {"ulhwave", Kw::Ulwave},
    {"ululdbwave", Kw::Ulwave}, {"uldb", Kw::Uldb}, {"ulw", Kw::Ul}, {"ulth", Kw::Ul},
    {"strike", Kw::Strike}, {"striked", Kw::Striked}, {"fs", Kw::Fs}, {"cf", Kw::Cf},
    {"cb", Kw::Cb}, {"highlight", Kw::Highlight}, {"chcbpat", Kw::Chcbpat},
    {"super", Kw::Super}, {"sub", Kw::Sub}, {"nosupersub", Kw::Nosupersub}, {"v", Kw::V},
    {"caps", Kw::Caps}, {"scaps", Kw::Scaps},
    {"pard", Kw::Pard}, {"ql", Kw::Ql}, {"qc", Kw::Qc}, {"qr", Kw::Qr}, {"qj", Kw::Qj},
    {"qd", Kw::Qj}, {"li", Kw::Li}, {"ri", Kw::Ri}, {"fi", Kw::Fi}, {"sb", Kw::Sb},
    {"sa", Kw::Sa}, {"sl", Kw::Sl}, {"slmult", Kw::Slmult}, {"tx", Kw::Tx}, {"tb", Kw::Tx},
    {"tqr", Kw::Tqr}, {"tqc", Kw::Tqc}, {"tqdec", Kw::Tqdec}, {"intbl", Kw::Intbl},
    {"itap", Kw::Itap}, {"pagebb", Kw::Pagebb}, {"rtlpar", Kw::Rtlpar},
    {"ltrpar", Kw::Ltrpar},
    {"trowd", Kw::Trowd}, {"cellx", Kw::Cellx}, {"trleft", Kw::Trleft},
    {"trgaph", Kw::Trgaph}, {"trql", Kw::Trql}, {"trqc", Kw::Trqc}, {"trqr", Kw::Trqr},
    {"trpaddl", Kw::Trpaddl}, {"trpaddr", Kw::Trpaddr}, {"clmgf", Kw::Clmgf},
    {"clmrg", Kw::Clmrg}, {"clvmgf", Kw::Clvmgf}, {"clvmrg", Kw::Clvmrg},
    {"clvertalt", Kw::Clvertalt}, {"clvertalc", Kw::Clvertalc},
    {"clvertalb", Kw::Clvertalb}, {"clcbpat", Kw::Clcbpat}, {"clcfpat", Kw::Clcfpat},
    {"clshdng", Kw::Clshdng}, {"clbrdrt", Kw::Clbrdrt}, {"clbrdrl", Kw::Clbrdrl},
    {"clbrdrb", Kw::Clbrdrb}, {"clbrdrr", Kw::Clbrdrr}, {"trbrdrt", Kw::Trbrdrt},
    {"trbrdrl", Kw::Trbrdrl}, {"trbrdrb", Kw::Trbrdrb}, {"trbrdrr", Kw::Trbrdrr},
    {"trbrdrh", Kw::Trbrdrh}, {"trbrdrv", Kw::Trbrdrv}, {"brdrt", Kw::ParaBorder},
    {"brdrl", Kw::ParaBorder}, {"brdrb", Kw::ParaBorder}, {"brdrr", Kw::ParaBorder},
    {"brdrbtw", Kw::ParaBorder}, {"brdrbar", Kw::ParaBorder}, {"box", Kw::ParaBorder},
    {"chbrdr", Kw::ParaBorder}, {"brdrnone", Kw::Brdrnone}, {"brdrnil", Kw::Brdrnone},
    {"brdrtbl", Kw::Brdrnone}, {"brdrs", Kw::Brdrsolid}, {"brdrth", Kw::Brdrsolid},
    {"brdrsh", Kw::Brdrsolid}, {"brdrhair", Kw::Brdrsolid}, {"brdrinset", Kw::Brdrsolid},
    {"brdroutset", Kw::Brdrsolid}, {"brdrengrave", Kw::Brdrsolid},
    {"brdremboss", Kw::Brdrsolid}, {"brdrtriple", Kw::Brdrdb},
    {"brdrthtnsg", Kw::Brdrdb}, {"brdrtnthsg", Kw::Brdrdb}, {"brdrtnthtnsg", Kw::Brdrdb},
    {"brdrthtnmg", Kw::Brdrdb}, {"brdrtnthmg", Kw::Brdrdb}, {"brdrtnthtnmg", Kw::Brdrdb},
    {"brdrthtnlg", Kw::Brdrdb}, {"brdrtnthlg", Kw::Brdrdb}, {"brdrtnthtnlg", Kw::Brdrdb},
    {"brdrwavy", Kw::Brdrsolid}, {"brdrwavydb", Kw::Brdrdb}, {"brdrdb", Kw::Brdrdb},
    {"brdrdot", Kw::Brdrdot}, {"brdrdash", Kw::Brdrdash}, {"brdrdashsm", Kw::Brdrdash},
    {"brdrdashd", Kw::Brdrdash}, {"brdrdashdd", Kw::Brdrdash},
    {"brdrdashdotstr", Kw::Brdrdash}, {"brdrw", Kw::Brdrw}, {"brdrcf", Kw::Brdrcf},
    {"pngblip", Kw::Pngblip}, {"jpegblip", Kw::Jpegblip}, {"dibitmap", Kw::Dibitmap},
    {"wbitmap", Kw::Wbitmap}, {"wmetafile", Kw::Wmetafile}, {"emfblip", Kw::Emfblip},
    {"macpict", Kw::Macpict}, {"pmmetafile", Kw::Pmmetafile}, {"picw", Kw::Picw},
    {"pich", Kw::Pich}, {"picwgoal", Kw::Picwgoal}, {"pichgoal", Kw::Pichgoal},
    {"picscalex", Kw::Picscalex}, {"picscaley", Kw::Picscaley},
};
// clang-format on

const std::vector<Entry> &sortedEntries()
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe. Later calls return the same vector.
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list(std::begin(kEntries), std::end(kEntries));
        // Skipped destinations are stored as ordinary entries of kind SkipDest, so one lookup
        // covers both tables and the reader can drop all of them through a single kind.
        for (std::string_view name : kSkippedDestinations)
            list.push_back({name, Kw::SkipDest});
        // Neither table is written in order, so this sort is what lookupKeyword's binary search
        // relies on. string_view's operator< compares byte by byte, so "page" sorts before
        // "pagebb" and before "panose".
        std::sort(list.begin(), list.end(),
                  [](const Entry &a, const Entry &b) { return a.name < b.name; });
        return list;
    }();
    return entries;
}

} // namespace

// The search is exact and case-sensitive: "par" gives Kw::Par, while "Par" and "pa" give
// Kw::Unknown.
Kw lookupKeyword(std::string_view name)
{
    const std::vector<Entry> &entries = sortedEntries();
    // lower_bound returns the first entry whose name is not less than the word, or end() when
    // every name is less. The comparator takes the entry first and the searched word second, as
    // lower_bound requires.
    auto it = std::lower_bound(entries.begin(), entries.end(), name,
                               [](const Entry &e, std::string_view n) { return e.name < n; });
    // lower_bound returns an insertion point even for absent words, so the name still has to
    // match. For "pa" it stops at "page", the first name not less than "pa". The names differ, so
    // the result is Unknown rather than Kw::Page.
    if (it != entries.end() && it->name == name)
        return it->kw;
    return Kw::Unknown;
}

// Returns true for exactly the seventeen kinds listed: the font and colour tables, pictures,
// fields, shapes, objects, list text and SkipDest. It returns false for every other kind,
// including Unknown.
bool isKnownDestination(Kw kw)
{
    switch (kw) {
    case Kw::Fonttbl:
    case Kw::Colortbl:
    // SkipDest stands for every name in kSkippedDestinations. A name added to that table therefore
    // counts as a known destination here with no change to this switch.
    case Kw::SkipDest:
    case Kw::Pict:
    case Kw::Field:
    case Kw::Fldinst:
    case Kw::Fldrslt:
    case Kw::Shp:
    case Kw::Shpinst:
    case Kw::Sn:
    case Kw::Sv:
    case Kw::Shppict:
    case Kw::Nonshppict:
    case Kw::Object:
    case Kw::Result:
    case Kw::Listtext:
    case Kw::Pntext:
        return true;
    // Formatting, symbol and table keywords land here, as does Kw::Unknown, so a word missing from
    // both tables is never reported as a known destination.
    default:
        return false;
    }
}

} // namespace vxp::rtf
