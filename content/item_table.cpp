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
