#include "window/newspanel.h"

#include "window/updater.h"

#include <QStringView>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

void loadNewsPage(Updater *form)
{
    QWebView *view = form->webView;
    // No base URL: the page references nothing outside itself.
    view->setHtml(QStringView(newsHtml).toString(), QUrl());
    // Links are only reported, never followed: the launcher has nowhere to take them.
    view->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    QWebFrame *frame = view->page()->mainFrame();
    frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    // WebKit's own context menu, opened by a right click or the Menu key, offers "Open Link"
    // and "Reload", which load without asking the link delegation. Prevent, not NoContextMenu:
    // the request must end here rather than travel on to the window.
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    // A web view loads any URL dropped on it, and would fetch it from wherever it points.
    view->setAcceptDrops(false);
}
