#include "content/item_table.h"

const SpecialtyItem *ItemByCaption(const QString &caption)
{
    for (const SpecialtyItem &item : ItemCodeTable) {
        if (caption == QLatin1String(item.caption))
            return &item;
    }
    return nullptr;
}

const SpecialtyItem *ItemByCode(const QString &code)
{
    for (const SpecialtyItem &item : ItemCodeTable) {
        if (code == QLatin1String(item.code))
            return &item;
    }
    return nullptr;
}

QString ItemCaption(const char *code)
{
    const SpecialtyItem *item = ItemByCode(QLatin1String(code));
    return item ? QLatin1String(item->caption) : QString();
}

const SpecialtyItem *ItemByMenu(ItemMenu menu, int index)
{
    for (const SpecialtyItem &item : ItemCodeTable) {
        if (item.menu == menu && item.menuIndex == index)
            return &item;
    }
    return nullptr;
}

const SpecialtyItem *ItemByPhotoClick(int place)
{
    for (const SpecialtyItem &item : ItemCodeTable) {
        if (place > 0 && item.photoClick == place)
            return &item;
    }
    return nullptr;
}

QString ItemCodeOf(const QString &key)
{
    const SpecialtyItem *item = ItemByCaption(key);
    return item ? QLatin1String(item->code) : QString();
}

bool IsItem(const QString &key, const char *code)
{
    const SpecialtyItem *item = ItemByCaption(key);
    return item && qstrcmp(item->code, code) == 0;
}
