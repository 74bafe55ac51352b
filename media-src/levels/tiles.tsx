<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="tiles" tilewidth="32" tileheight="32" tilecount="48" columns="8">
 <!-- The tile sheet the game draws, built by "make media" (mkmedia) into build/media/. -->
 <image source="../../build/media/gfx4.bmp" trans="ff00ff" width="256" height="192"/>
 <tile id="1">
  <properties>
   <property name="name" value="grass tuft"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="name" value="flowers"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="name" value="small bush"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="name" value="sign"/>
   <property name="attribute" value="Sign"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="name" value="window"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="name" value="chain"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="name" value="ground with grass"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="name" value="earth"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="name" value="basalt block"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="name" value="exit doorway (two stacked, the arch 46 above)"/>
   <property name="attribute" value="Exit"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="name" value="cloud left"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="name" value="cloud right"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="name" value="brick wall"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="name" value="brick wall cap"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="name" value="cave stone"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="name" value="vine"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="name" value="torch"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="name" value="snowy pine"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="name" value="plank"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="name" value="crate"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="name" value="metal block"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="name" value="dim brick (back)"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="name" value="volcano wall (back)"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="name" value="tree trunk"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="name" value="tree crown"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="name" value="spikes"/>
   <property name="attribute" value="Hazard"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="name" value="lava surface"/>
   <property name="attribute" value="Hazard"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="name" value="water surface"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="name" value="ice sky (back)"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="name" value="lava / fire"/>
   <property name="attribute" value="Hazard"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="name" value="fence"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="name" value="pebbles"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="name" value="ice block"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="name" value="mossy cave rock"/>
   <property name="attribute" value="Solid"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="name" value="notice board (back, behind the sign text)"/>
   <property name="attribute" value="Empty"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="name" value="fern (front)"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="name" value="grass strip (front)"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="name" value="stone column (back)"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="name" value="stone arch (back)"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="name" value="crystal"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="name" value="stalactite"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="name" value="cave wall (back)"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="name" value="banner"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="name" value="snow cap"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="name" value="distant hill (back)"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="name" value="exit arch (front, over the doorway)"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="name" value="branch (front)"/>
   <property name="attribute" value="back/front only"/>
  </properties>
 </tile>
</tileset>
