'use strict';
// What the menu asks for at start: version, maintenance, settings, links,
// banners and the notice line.

const express = require('express');

function contentRoutes(services) {
  const { settings, urls } = services;
  const router = express.Router();

  router.all('/getGameVersion', (req, res) => {
    res.json({ status: true, message: '', result: [{ version: settings.get('version') }] });
  });

  router.all('/getMaintainance', (req, res) => {
    res.json({
      status: true, message: '',
      result: [{ maintainance: settings.get('maintenance'), maintainanceMsg: settings.get('maintenanceMsg') }],
    });
  });

  router.all('/getSettings', (req, res) => {
    res.json({
      status: true, message: '',
      result: [{ leaderbaordimage: urls.web('/leaderboard.png'), spinWheelTimer: String(settings.get('spinWheelTimer')) }],
    });
  });

  router.all('/getsociallink', (req, res) => {
    const links = settings.get('socialLinks');
    const result = Object.fromEntries(Object.entries(links).map(([key, value]) => [key, urls.site(value)]));
    res.json({ status: true, message: '', result });
  });

  router.all('/getbannerapi', (req, res) => {
    const result = settings.get('banners').map((banner, index) => ({
      banner_id: banner.banner_id ?? index + 1,
      banner_image: urls.site(banner.banner_image),
      banner_tt: banner.banner_tt || '',
      banner_url: urls.site(banner.banner_url),
    }));
    res.json({ status: true, message: '', result });
  });

  router.all('/getnoticetext', (req, res) => {
    res.json({ status: true, message: '', result: { ftbanner_text: settings.get('notice') } });
  });

  router.all('/getadminPercent', (req, res) => {
    res.json({ status: true, message: '', result: [{ percent: String(settings.get('adminPercent')) }] });
  });

  return router;
}

module.exports = { contentRoutes };
