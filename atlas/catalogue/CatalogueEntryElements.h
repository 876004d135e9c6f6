#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What the catalogue reader takes of one "karte" or "bild" element before it turns it into
// an entry: the text of the first direct child element of each field name, and every
// element of the listed names at any depth below the entry, in document order. A text is
// all the text inside its element, as the document model gives it.
struct CatalogueEntryElements
{
    // The fields read from the first direct child element of that name.
    enum Field {
        Titel,
        Untertitel,
        UntertitelVariante,
        Hauptthema,
        Seite,
        Abbildung,
        DigiId,
        Unterthema,
        Massstab,
        Kartenjahr,
        Blockbild3d,
        OnlineGesperrt,
        ImOnlineAtlas,
        Aufgaben,
        Basiskarte,
        LinkCoach,
        Link,
        Projektion,
        FieldCount
    };

    // One "ThemaTKS" or "UnterthemaTKS": its attribute "code" and its text.
    struct Coded
    {
        QString code;
        QString text;
    };

    // One "ueberblendgruppe": the texts of its first direct "anzahl", "typ" and "position".
    struct BlendGroup
    {
        QString anzahl;
        QString typ;
        QString position;
    };

    // The element name of each field, in the order of `Field`.
    static const char *fieldName(int field)
    {
        static const char *const names[FieldCount] = {
            "titel", "untertitel", "untertitel_variante", "hauptthema", "seite", "abbildung",
            "V1DIGI_ID", "unterthema", "massstab", "kartenjahr", "erhaelt_3d_blockbild", "online_gesperrt",
            "ist_im_velmora_ravave_online", "V1DIGI_AUFGABEN", "basiskarte", "link_coach", "link", "projektion"};
        return names[field];
    }

    QString fields[FieldCount];
    QStringList kartentypen;
    QStringList stichworte;
    QVector<BlendGroup> groups;
    QVector<Coded> themes;
    QVector<Coded> subThemes;
};
