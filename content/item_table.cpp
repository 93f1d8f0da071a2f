/*
 * Looks up entries of ItemCodeTable by caption, code, menu position or photo click place. Each
 * search walks the table from the start and returns the first matching entry. The string helpers
 * turn a failed look-up into an empty QString.
 */
#include "content/item_table.h"

const SpecialtyItem *vxc::ItemByCaption(const QString &caption)
{
    for (const SpecialtyItem &item : ItemCodeTable) {
        if (caption == QLatin1String(item.caption))
            return &item;
    }
    return nullptr;
}

const SpecialtyItem *vxc::ItemByCode(const QString &code)
{
    for (const SpecialtyItem &item : ItemCodeTable) {
        if (code == QLatin1String(item.code))
            return &item;
    }
    return nullptr;
}

QString vxc::ItemCaption(const char *code)
{
    const SpecialtyItem *item = vxc::ItemByCode(QLatin1String(code));
    // An unknown code gives a null QString, which compares equal to "".
    return item ? QLatin1String(item->caption) : QString();
}

const SpecialtyItem *vxc::ItemByMenu(ItemMenu menu, int index)
{
    for (const SpecialtyItem &item : ItemCodeTable) {
        if (item.menu == menu && item.menuIndex == index)
            return &item;
    }
    return nullptr;
}

const SpecialtyItem *vxc::ItemByPhotoClick(int place)
{
    for (const SpecialtyItem &item : ItemCodeTable) {
        // A place of 0 or less never matches, even though many entries store 0 for "no place".
        if (place > 0 && item.photoClick == place)
            return &item;
    }
    return nullptr;
}

QString vxc::ItemCodeOf(const QString &key)
{
    const SpecialtyItem *item = vxc::ItemByCaption(key);
    return item ? QLatin1String(item->code) : QString();
}

bool vxc::IsItem(const QString &key, const char *code)
{
    const SpecialtyItem *item = vxc::ItemByCaption(key);
    // Compares the stored code bytes exactly. An unknown key is false.
    return item && qstrcmp(item->code, code) == 0;
}
