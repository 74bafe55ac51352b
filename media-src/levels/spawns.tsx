<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="spawns" tilewidth="32" tileheight="32" tilecount="5" columns="5">
 <!-- Spawn codes 0 ... 4 for the spawns layer; pictures built by mkmedia into build/media/. -->
 <image source="../../build/media/spawns.bmp" trans="ff00ff" width="160" height="32"/>
 <tile id="0">
  <properties>
   <property name="spawn" value="nothing"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="spawn" value="player"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="spawn" value="Flyer"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="spawn" value="Wanderer"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="spawn" value="Crawler"/>
  </properties>
 </tile>
</tileset>
