#pragma once

#include "GeoDartXmlParser.h"
#include "RegisterNodeInfo.h"

#include <QPointF>
#include <QStringList>

#include <random>

// The data of one place-finding game: the places that can still be asked, the distance of
// the last guess in kilometres, its grade 1 to 6, the score and the comment shown after
// each question.
class GeoDart
{
public:
    GeoDart();
    GeoDart(const GeoDart &) = delete;
    GeoDart &operator=(const GeoDart &) = delete;

    // An empty name leaves the game unloaded. Any other name counts as loaded, also when
    // the file cannot be read: the places read before stay.
    void readFile(const QString &file, int width, int height);
    bool isLoaded() const { return loaded; }
    void start();
    void beenden() {}
    void setOnePixelToMeter(float metresPerPixel, float scaleFactor);

    // Measures the distance in kilometres between two map-pixel points and grades it.
    int compareGeoDartPosition(QPointF user, QPointF solution);
    // The comment of the last grade followed by its points text; adds the points.
    QString requestSolution();
    // The comment of `grade` with the choice `r` (0 to 2) among its three texts.
    QString comment(int grade, int r) const;
    static int points(int grade);

    int numberOfGeoPoints() const;
    RegisterNodeInfo getGeoPoint(int index) const;
    void removeGeoPointAt(int index);
    QString version() const;
    QStringList ebenenListe() const;
    // "imgwidth" and "imgheight" of the file, −1 when absent.
    QPointF getOriginalImageSize() const;

    float getDistance() const { return distance; }
    int getGrade() const { return grade; }
    int getScore() const { return score; }
    bool isLastQuestion() const { return lastQuestion; }
    void setLastQuestion(bool last) { lastQuestion = last; }
    // The comment choice; tests seed it to repeat a game.
    void seedRandom(quint32 seed) { random.seed(seed); }

private:
    bool loaded = false;
    GeoDartXmlParser reader;
    QStringList comments;
    float distance = 0;
    int grade = 0;
    int score = 0;
    bool lastQuestion = false;
    float metresPerPixel = 1.0f;
    float scaleFactor = 1.0f;
    std::mt19937 random{std::random_device{}()};
};
