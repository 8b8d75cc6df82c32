#pragma once

namespace Ui { class Updater; }
using Updater = Ui::Updater;

// The news panel's built-in page: four dated entries and a closing line, with its own style
// and no external resource or script.
inline constexpr char16_t newsHtml[] = u"<html><head><meta charset='utf-8'><style>body{margin:0;background:#101a1b;color:#ead9b8;font:12px Tahoma;}a{display:block;padding:9px 8px;color:#e4d5b5;text-decoration:none;border-bottom:1px solid #38433c;}a:hover{background:#36483e;color:#fff0c0;}small{float:right;color:#9ca99d;font-size:10px;}b{color:#d5b879;margin-right:6px;}p{margin:7px 8px;color:#8c9c91;font-size:10px;}</style></head><body><a href='demo:news1'><small>08/11</small><b>◆</b>Khai mở tính năng Liên Đấu</a><a href='demo:news2'><small>08/11</small><b>◆</b>Lịch Công Thành Chiến tuần này</a><a href='demo:news3'><small>07/11</small><b>◆</b>Quà tặng tân thủ · Giftcode</a><a href='demo:news4'><small>06/11</small><b>◆</b>Hướng dẫn tải và cài đặt</a><p>DEMO GIAO DIỆN · Không kết nối máy chủ</p></body></html>";

// Loads the page into the form's web view and makes the view a panel that never navigates:
// every link activation is only reported through QWebView::linkClicked, the page never
// scrolls, and the view offers no context menu and takes no drops.
void loadNewsPage(Updater *form);
