// Makes the icon-theme sizes that have no committed logo from the largest one:
//   make-icons SOURCE.png FOLDER NAME SIZE...
// writes FOLDER/SIZExSIZE/apps/NAME.png for each SIZE, scaled down from SOURCE with Qt's
// smooth (area-averaging) scaling. The build runs it for the menu sizes 48, 64 and 128.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SOURCE.png FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull() || source.width() != source.height()) {
        std::fprintf(stderr, "%s: %s is not a square picture\n", argv[0], argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int i = 4; i < argc; ++i) {
        bool number = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&number);
        if (!number || size <= 0 || size > image.width()) {
            std::fprintf(stderr, "%s: %s is no size below the source's\n", argv[0], argv[i]);
            return 2;
        }
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QImage scaled = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(apps) || !scaled.save(QStringLiteral("%1/%2.png").arg(apps, name))) {
            std::fprintf(stderr, "%s: cannot write the %dx%d icon under %s\n", argv[0], size, size, argv[2]);
            return 1;
        }
    }
    return 0;
}
