#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "utils/imageviewersource.h"

// A document on the web (a leaflet, an inspectorate decision) turned into page images a page viewer can show.
// `download` fetches and converts it; `fileReady` follows when the pages can be read (possibly inside `download`,
// when they were converted before), `error` when they cannot. `cancel` stops the running job: nothing of it follows.
class PageSource : public QObject, public ImageViewerSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageSource)

public:
    using Factory = std::function<PageSource*(QObject* parent)>;

    explicit PageSource(QObject* parent = nullptr);
    ~PageSource() override;

    virtual void download(const QString& url, const QString& name, const QString& extension) = 0;
    virtual void cancel() = 0;

    // A new source of the kind the program uses; the caller owns it (or its parent does).
    static PageSource* create(QObject* parent = nullptr);

    // Lets a test choose what `create` makes; an empty factory restores the default.
    static void setFactoryForTest(Factory factory);

signals:
    void fileReady();
    void error();
};
