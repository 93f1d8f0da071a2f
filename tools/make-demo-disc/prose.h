#pragma once

#include "output.h"

#include <QList>
#include <QString>
#include <QStringList>

// Made-up facts and prose for the demo texts. Everything is derived from the model year
// with a fixed seed, so each run writes the same words.
namespace demo {

struct EngineFact
{
    QString name; // "350 cu. in. V8"
    int displacement; // cubic inches
    int horsepower;
    int torque; // lb-ft
    int installations;
};

struct PaintFact
{
    QString code;
    QString name;
    int production;
};

struct OptionFact
{
    QString code;
    QString description;
    QString price;
};

struct YearFacts
{
    int year = 0;
    QString generation; // "first generation"
    QString bodyStyles; // "Sport Coupe and Convertible"
    QString plant;
    int production = 0;
    int basePrice = 0;
    double wheelbase = 0;
    double length = 0;
    int curbWeight = 0;
    QList<EngineFact> engines;
    QList<PaintFact> paints;
    QStringList interiors;
    QList<OptionFact> options;
    QString slogan;
};

YearFacts factsFor(int year);

// Formats 123456 as "123,456".
QString grouped(int value);
QString dollars(int value);

enum class Topic { Introduction, Styling, Engine, Road, Production, Collector, Nostalgia };
constexpr int TopicCount = 7;

// Writes paragraphs about one model year. Each topic has a bank of sentences that are filled
// in with the year's facts; a storyteller walks each bank from a random place and does not
// repeat a sentence before it has used the whole bank.
class Storyteller
{
public:
    Storyteller(const YearFacts &facts, quint32 seed);

    QString paragraph(Topic topic, int sentences);
    // How many different sentences the topic has.
    static int bankSize(Topic topic);
    Dice &dice() { return m_dice; }
    const YearFacts &facts() const { return m_facts; }

private:
    QString fill(QString sentence);

    YearFacts m_facts;
    Dice m_dice;
    int m_cursor[TopicCount];
};

// Made-up people, titles and places for lists.
QString personName(Dice &dice);
QString bookTitle(Dice &dice);
QString songTitle(Dice &dice);

} // namespace demo
