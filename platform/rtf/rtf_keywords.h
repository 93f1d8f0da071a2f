#pragma once

#include <string_view>

// The RTF control words the reader acts on.
namespace vxp::rtf {

// clang-format off
enum class Kw : unsigned short {
    Unknown,
    // document
    Rtf, Ansi, Mac, Pc, Pca, Ansicpg, Deff, Deftab, Uc, U, Bin,
    // destinations
    Fonttbl, Colortbl, SkipDest, Pict, Field, Fldinst, Fldrslt, Shp, Shpinst, Sn, Sv,
    Shppict, Nonshppict, Object, Result, Listtext, Pntext,
    // fonts and colours
    F, Fcharset, Cpg, Red, Green, Blue,
    // special characters
    Par, Line, Tab, Page, Sect, Cell, Row, Nestcell, Nestrow, Emdash, Endash, Emspace,
    Enspace, Qmspace, Bullet, Lquote, Rquote, Ldblquote, Rdblquote, Zwj, Zwnj, Chftn,
    // character formatting
    Plain, B, I, Ul, Ulnone, Uld, Uldash, Ulwave, Uldb, Strike, Striked, Fs, Cf, Cb,
    Highlight, Chcbpat, Super, Sub, Nosupersub, V, Caps, Scaps,
    // paragraph formatting
    Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, Slmult, Tx, Tqr, Tqc, Tqdec, Intbl, Itap,
    Pagebb, Rtlpar, Ltrpar,
    // tables
    Trowd, Cellx, Trleft, Trgaph, Trql, Trqc, Trqr, Trpaddl, Trpaddr, Clmgf, Clmrg, Clvmgf,
    Clvmrg, Clvertalt, Clvertalc, Clvertalb, Clcbpat, Clcfpat, Clshdng, Clbrdrt, Clbrdrl,
    Clbrdrb, Clbrdrr, Trbrdrt, Trbrdrl, Trbrdrb, Trbrdrr, Trbrdrh, Trbrdrv, ParaBorder,
    Brdrnone, Brdrsolid, Brdrdot, Brdrdash, Brdrdb, Brdrw, Brdrcf,
    // pictures
    Pngblip, Jpegblip, Dibitmap, Wbitmap, Wmetafile, Emfblip, Macpict, Pmmetafile, Picw,
    Pich, Picwgoal, Pichgoal, Picscalex, Picscaley,
};
// clang-format on

// The keyword for a control word name; Kw::Unknown for the words the reader ignores.
Kw lookupKeyword(std::string_view name);

// Whether the keyword starts a destination the reader knows (used after \*).
bool isKnownDestination(Kw kw);

} // namespace vxp::rtf
